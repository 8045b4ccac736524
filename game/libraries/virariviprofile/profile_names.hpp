#pragma once
#include <string>

namespace lintrel {
class Virarivi;

namespace virariviprofile {

// The refusal a new profile's name meets, as the new-profile screen says it.
inline constexpr const char* S_badProfileName = "Duplicate or short profile name, please choose another.";

// A name as the player typed it, without control and format characters, cut to its first
// S_maxNamelength letters as the player sees them (a letter keeps its marks).
std::string cutProfileName(const std::string& typed);
// One edit of the name field: the text to show, given the text shown before the edit, and whether
// the edit was refused. Marks typed right after a refused letter belong to it and are refused too,
// so they never pile onto the last letter kept.
struct ProfileNameEdit {
  std::string text;
  bool refused = false;
};
ProfileNameEdit editProfileName(const std::string& before, const std::string& typed, bool lastEditRefused);
// Whether a new profile may take the name: at least three letters, not blanks alone, and no
// stored profile with exactly that name (case and blanks count).
bool profileNameFree(Virarivi& lib, const std::string& name);

}  // namespace virariviprofile
}  // namespace lintrel
