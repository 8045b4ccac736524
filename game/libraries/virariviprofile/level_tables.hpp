#pragma once
#include <optional>

namespace lintrel::virariviprofile {

// What reaching a level grants: revision and perk points, or nothing for that level.
std::optional<int> levelRevisionPoints(int level);
std::optional<int> levelPerkPoints(int level);

// What a level gives on the career board. Every level has a value; past the top level the board
// keeps the top level's values.
// The factor on the board's point values in whole hundredths (100 = x1.00), so every level pays
// exactly what integer arithmetic gives.
int levelPointPercent(int level);
int levelPowerupBoost(int level);    // percent chance a refill places a power-up piece
int levelZyncapBoost(int level);     // percent chance a refill places a Zyn cap piece

}  // namespace lintrel::virariviprofile
