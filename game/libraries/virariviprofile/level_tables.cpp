#include "game/libraries/virariviprofile/level_tables.hpp"

#include <algorithm>

#include "game/libraries/virarivi/constants.hpp"

namespace lintrel::virariviprofile {

namespace {
int onBoard(int level) { return std::clamp(level, 1, S_MaxLevel); }
}  // namespace

// Two revision points a level, five at each tenth; about 80 by the top level, enough to carry a few
// revisions to their caps but not all of them.
std::optional<int> levelRevisionPoints(int level) {
  if (level < 2 || level > S_MaxLevel) return std::nullopt;
  return level % 10 == 0 ? 5 : 2;
}

// A perk point every fourth level: the nine perks beside the starting one are all open by level 36.
std::optional<int> levelPerkPoints(int level) {
  if (level < 4 || level > S_MaxLevel || level % 4 != 0) return std::nullopt;
  return 1;
}

double levelPointBoost(int level) { return 1.0 + (onBoard(level) - 1) * 0.01; }

int levelPowerupBoost(int level) { return 5 + (onBoard(level) - 1) / 2; }

int levelZyncapBoost(int level) { return 2 + (onBoard(level) - 1) / 4; }

}  // namespace lintrel::virariviprofile
