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

// A perk point at levels 3, 7 and 12 and two at 20: five perks besides the starting one, so a
// profile must choose among the ten. The perks screen's hint names these same levels.
std::optional<int> levelPerkPoints(int level) {
  switch (level) {
    case 3:
    case 7:
    case 12:
      return 1;
    case 20:
      return 2;
    default:
      return std::nullopt;
  }
}

int levelPointPercent(int level) { return 99 + onBoard(level); }

int levelPowerupBoost(int level) { return 5 + (onBoard(level) - 1) / 2; }

int levelZyncapBoost(int level) { return 2 + (onBoard(level) - 1) / 4; }

}  // namespace lintrel::virariviprofile
