/*
 * Checks which player group a match is pooled in, given its game type, match type, level, turns
 * and stake, and which bracket label a level falls under.
 */
#include <gtest/gtest.h>

#include "game/libraries/match_service/level_brackets.hpp"
#include "game/libraries/virarivi/constants.hpp"

namespace {

using namespace lintrel;

TEST(LevelBrackets, PoolsByTypeLevelAndStake) {
  struct Case {
    const char* gameType;
    const char* matchType;
    long long level;
    int turns, stake;
    std::optional<int> group;
  };
  // Turns and stake are 0 where the type has no buy-in. The last three cases have no group: levels
  // 0 and 41 are out of range, and 4 turns is not offered.
  const Case cases[] = {
      {S_multiBestFive, "ranked", 3, 0, 0, 4},        {S_multiBestFive, "casual", 37, 0, 0, 24},
      {S_multiRankedBuyIn, "ranked", 12, 5, 1000, 48}, {S_multiRankedBuyIn, "ranked", 20, 7, 2000, 34},
      {S_multiDeathMatch, "ranked", 21, 0, 0, 71},     {S_multiBattleRoyale, "ranked", 40, 0, 0, 74},
      {S_multiRankedBuyIn, "ranked", 30, 3, 500, 75},  {S_multiRankedBuyIn, "ranked", 40, 7, 2000, 83},
      {S_multiDeathMatch, "ranked", 0, 0, 0, std::nullopt}, {S_multiDeathMatch, "ranked", 41, 0, 0, std::nullopt},
      {S_multiRankedBuyIn, "ranked", 5, 4, 500, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gameType) + " level " + std::to_string(c.level));
    EXPECT_EQ(playerGroupFor(c.gameType, c.matchType, c.level, c.turns, c.stake), c.group);
  }
  EXPECT_EQ(bracketForLevel(20)->label, "Ranked Levels 20");
  // Level 20 has a bracket to itself, so the next one starts at 21.
  EXPECT_EQ(bracketForLevel(33)->label, "Ranked Levels 21 - 40");
  EXPECT_FALSE(bracketForLevel(41));
}

}  // namespace
