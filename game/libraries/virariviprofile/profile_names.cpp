#include "game/libraries/virariviprofile/profile_names.hpp"

#include "engine/widget/visible_text.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel::virariviprofile {

std::string cutProfileName(const std::string& typed) {
  return eng::firstGraphemes(eng::withoutFormatCharacters(typed), S_maxNamelength);
}

ProfileNameEdit editProfileName(const std::string& before, const std::string& typed, bool lastEditRefused) {
  std::string cut = cutProfileName(typed);
  if (cut != typed) return {std::move(cut), true};
  const bool onlyMarksAdded = typed.size() > before.size() && typed.compare(0, before.size(), before) == 0 &&
                              eng::graphemeCount(typed) == eng::graphemeCount(before);
  if (lastEditRefused && onlyMarksAdded) return {before, true};
  return {typed, false};
}

bool profileNameFree(Virarivi& lib, const std::string& name) {
  if (eng::graphemeCount(name) < 3) return false;
  if (name.find_first_not_of(" \t") == std::string::npos) return false;
  return lib.getProfile(name) == nullptr;
}

}  // namespace lintrel::virariviprofile
