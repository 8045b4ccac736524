/*
 * Holds profile names to one measure, cutProfileName: a non-empty name is playable exactly when
 * cutting it changes nothing. An edit is judged by comparing the typed text with its cut form and
 * with the text shown before. The caller has to hand the refused flag of one edit to the next, or
 * marks of a refused letter would be taken.
 */
#include "game/libraries/virariviprofile/profile_names.hpp"

#include "engine/widget/visible_text.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel::virariviprofile {

std::string cutProfileName(const std::string& typed) {
  return eng::firstGraphemes(eng::withoutFormatOrUnassignedCharacters(typed), S_maxNamelength, S_maxNameBytes);
}

bool isPlayableName(const std::string& name) { return !name.empty() && cutProfileName(name) == name; }

ProfileNameEdit editProfileName(const std::string& before, const std::string& typed, bool lastEditRefused) {
  const bool extendsBefore = typed.size() > before.size() && typed.compare(0, before.size(), before) == 0;
  std::string cut = cutProfileName(typed);
  if (cut != typed) {
    // A mark that would carry the last letter past the bytes bound is refused alone; the letter stays.
    if (extendsBefore && cut.size() < before.size() && cutProfileName(before) == before) return {before, true};
    return {std::move(cut), true};
  }
  const bool onlyMarksAdded = extendsBefore && eng::graphemeCount(typed) == eng::graphemeCount(before);
  // The letter count did not grow, so the added bytes only extend the last letter; they pass after
  // an accepted edit and are dropped after a refused one.
  if (lastEditRefused && onlyMarksAdded) return {before, true};
  return {typed, false};
}

bool profileNameFree(Virarivi& lib, const std::string& name) {
  if (!isPlayableName(name) || eng::graphemeCount(name) < 3) return false;
  if (name.find_first_not_of(" \t") == std::string::npos) return false;
  return lib.getProfile(name) == nullptr;
}

}  // namespace lintrel::virariviprofile
