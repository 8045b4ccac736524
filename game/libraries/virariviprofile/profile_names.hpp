#pragma once
#include <cstddef>
#include <string>

namespace lintrel {
class Virarivi;

namespace virariviprofile {

// The refusal a new profile's name meets, as the new-profile screen says it.
inline constexpr const char* S_badProfileName = "Duplicate or short profile name, please choose another.";
// The most bytes of a name: what the match server takes on a player card.
inline constexpr std::size_t S_maxNameBytes = 160;

// The one rule of a name, here and on the match server's player cards: a name as the player typed
// it, without control, format, private-use and unassigned characters, cut to its first
// S_maxNamelength letters as the player sees them (a letter keeps its marks) and to the whole
// letters that fit in S_maxNameBytes.
std::string cutProfileName(const std::string& typed);
// Whether the name already keeps that rule, so that every other device can be shown it.
bool isPlayableName(const std::string& name);
// One edit of the name field: the text to show, given the text shown before the edit, and whether
// the edit was refused. Marks typed right after a refused letter belong to it and are refused too,
// so they never pile onto the last letter kept.
struct ProfileNameEdit {
  std::string text;
  bool refused = false;
};
ProfileNameEdit editProfileName(const std::string& before, const std::string& typed, bool lastEditRefused);
// Whether a new profile may take the name: a name that keeps the rule, of at least three letters,
// not blanks alone, and no stored profile with exactly that name (case and blanks count).
bool profileNameFree(Virarivi& lib, const std::string& name);

}  // namespace virariviprofile
}  // namespace lintrel
