#include "game/board/play_mode.hpp"

#include <algorithm>

namespace lintrel {

bool MovePart::isImmovable(std::string_view kind) const {
  return std::find(immovableKinds.begin(), immovableKinds.end(), kind) != immovableKinds.end();
}

bool MovePart::takesTouches(std::string_view kind) const {
  return !isEmptyKind(kind) &&
         std::find(untouchableKinds.begin(), untouchableKinds.end(), kind) == untouchableKinds.end();
}

// Twelve of each basic circle and one bomb: a bomb comes with one refilled cell in 37.
std::vector<Kind> classicRefillKinds() {
  std::vector<Kind> kinds;
  for (int i = 0; i < 12; ++i) kinds.insert(kinds.end(), {"1", "2", "3"});
  kinds.push_back("16");
  return kinds;
}

PlayMode classicPlayMode() { return PlayMode{}; }

}  // namespace lintrel
