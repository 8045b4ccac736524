/*
 * Assigns player group numbers by level bracket and match type. The table is built once, on first
 * use, and playerGroupFor reads it through bracketForLevel, except for plain casual matches, which
 * ignore the level. A level or match type without an entry gives no group.
 */
#include "game/libraries/match_service/level_brackets.hpp"

#include <vector>

#include "game/libraries/virarivi/constants.hpp"

namespace lintrel {
namespace {

// The Ranked Buy In columns in table order: turns 3, 5, 7, each at 500, 1000, 2000.
std::vector<std::string> buyInKeys() {
  // The order fixes the numbers: row counts upward through this list, so reordering it would move
  // players to other groups.
  std::vector<std::string> keys;
  for (int turns : {3, 5, 7})
    for (int stake : {500, 1000, 2000}) keys.push_back(std::string(S_multiRankedBuyIn) + std::to_string(turns) + std::to_string(stake));
  return keys;
}

// Row 5-9 starts at 6 and 53, giving plain types 6 to 9 and the nine buy-ins 53 to 61. Starting
// numbers must leave room for these runs, or two brackets would share a group.
LevelBracket row(const std::string& key, const std::string& label, int deathMatch, int firstBuyIn) {
  LevelBracket b{key, label, {}};
  b.playerGroup[S_multiDeathMatch] = deathMatch;
  b.playerGroup[S_multiBestThree] = deathMatch + 1;
  b.playerGroup[S_multiBestFive] = deathMatch + 2;
  b.playerGroup[S_multiBattleRoyale] = deathMatch + 3;
  // Zero means no buy-in columns, as in the casual row.
  if (firstBuyIn > 0) {
    int group = firstBuyIn;
    for (const auto& k : buyInKeys()) b.playerGroup[k] = group++;
  }
  return b;
}

}  // namespace

const std::map<std::string, LevelBracket>& levelBrackets() {
  static const std::map<std::string, LevelBracket> table = [] {
    std::map<std::string, LevelBracket> t;
    for (auto b : {row("1-4", "Ranked Levels 1 - 4", 2, 62), row("5-9", "Ranked Levels 5 - 9", 6, 53),
                   row("10-14", "Ranked Levels 10 - 14", 10, 44), row("15-19", "Ranked Levels 15 - 19", 14, 35),
                   row("20", "Ranked Levels 20", 18, 26), row("21-40", "Ranked Levels 21 - 40", 71, 75),
                   row(S_casualMatchType, "Casual", 22, 0)})
      t[b.key] = b;
    return t;
  }();
  return table;
}

std::optional<LevelBracket> bracketForLevel(long long level) {
  const char* key = nullptr;
  if (level >= 1 && level <= 4) key = "1-4";
  else if (level >= 5 && level <= 9) key = "5-9";
  else if (level >= 10 && level <= 14) key = "10-14";
  else if (level >= 15 && level <= 19) key = "15-19";
  else if (level == 20) key = "20";
  else if (level >= 21 && level <= S_MaxLevel) key = "21-40";
  if (!key) return std::nullopt;
  return levelBrackets().at(key);
}

std::optional<int> playerGroupFor(const std::string& gameType, const std::string& matchType, long long level,
                                  int rankedTurns, int rankedStake) {
  const bool plainType = gameType == S_multiDeathMatch || gameType == S_multiBestThree ||
                         gameType == S_multiBestFive || gameType == S_multiBattleRoyale;
  if (matchType == S_casualMatchType && plainType) return levelBrackets().at(S_casualMatchType).playerGroup.at(gameType);
  auto bracket = bracketForLevel(level);
  if (!bracket) return std::nullopt;
  std::string column = gameType;
  // Level 7 with 5 turns at 1000 finds the fifth column: 53 + 4 = 57.
  if (gameType == S_multiRankedBuyIn) column += std::to_string(rankedTurns) + std::to_string(rankedStake);
  auto it = bracket->playerGroup.find(column);
  if (it == bracket->playerGroup.end()) return std::nullopt;
  return it->second;
}

}  // namespace lintrel
