/*
 * Derives a mode's texts from its short names and reads the name back out of the title. Naming a
 * mode again overwrites all five fields, so a mode built on another can be renamed.
 */
#include "game/board/mode_names.hpp"

#include "game/libraries/scores/scores.hpp"

namespace lintrel {

void nameMode(PlayMode& m, const ModeNames& names) {
  const std::string shareKey(names.shareKey);
  m.sceneKey = names.sceneKey.empty() ? "play" + shareKey : std::string(names.sceneKey);
  m.title = std::string(kQuickPlayTitlePrefix) + std::string(names.name);
  m.scoreKey = Scores::listKey(shareKey);
  m.shareKey = shareKey;
  m.analyticsEvent = "Quick Play " + std::string(names.analyticsName.empty() ? names.name : names.analyticsName);
}

std::string modeName(const PlayMode& m) {
  std::string_view title = m.title;
  // A title without the prefix comes back whole.
  if (title.starts_with(kQuickPlayTitlePrefix)) title.remove_prefix(kQuickPlayTitlePrefix.size());
  return std::string(title);
}

}  // namespace lintrel
