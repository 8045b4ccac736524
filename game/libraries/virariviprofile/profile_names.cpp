#include "game/libraries/virariviprofile/profile_names.hpp"

#include "engine/widget/text_field.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel::virariviprofile {

std::string cutProfileName(const std::string& typed) { return eng::firstCharacters(typed, S_maxNamelength); }

bool profileNameFree(Virarivi& lib, const std::string& name) {
  if (eng::characterCount(name) < 3) return false;
  if (name.find_first_not_of(" \t") == std::string::npos) return false;
  return lib.getProfile(name) == nullptr;
}

}  // namespace lintrel::virariviprofile
