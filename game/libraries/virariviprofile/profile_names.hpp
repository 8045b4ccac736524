#pragma once
#include <string>

namespace lintrel {
class Virarivi;

namespace virariviprofile {

// The refusal a new profile's name meets, as the new-profile screen says it.
inline constexpr const char* S_badProfileName = "Duplicate or short profile name, please choose another.";

// A name as the player typed it, cut to its first S_maxNamelength characters (whole characters,
// never a broken one).
std::string cutProfileName(const std::string& typed);
// Whether a new profile may take the name: at least three characters, not blanks alone, and no
// stored profile with exactly that name (case and blanks count).
bool profileNameFree(Virarivi& lib, const std::string& name);

}  // namespace virariviprofile
}  // namespace lintrel
