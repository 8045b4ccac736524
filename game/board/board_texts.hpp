#pragma once
#include <cstdint>
#include <string>

namespace lintrel {

// The board's own words, for the game and for the scene that shows them.
inline constexpr const char* kInvalidMoveText = "Oops! Invalid Move";
inline constexpr const char* kBombBonusText = "Bomb Bonus!";
inline constexpr const char* kTimesUpText = "Time's Up";
inline constexpr const char* kBonusStageText = "Bonus Stage";
inline constexpr const char* kNoMoreDropsText = "X";  // the drop counter when a Bonus Stage drop cleared nothing

// "Gravity Bonus " with the amount as a plain whole number, without separators, and "!".
inline std::string gravityBonusText(std::int64_t points) { return "Gravity Bonus " + std::to_string(points) + "!"; }

}  // namespace lintrel
