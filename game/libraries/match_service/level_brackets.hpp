#pragma once
#include <map>
#include <optional>
#include <string>

namespace lintrel {

// One matchmaking pool row: its label and the pool number of each game type (Ranked Buy In by
// game type, turns and stake: "multirankedbuyin3500" ...).
struct LevelBracket {
  std::string key;
  std::string label;
  std::map<std::string, int> playerGroup;
};

// The rows in order: "1-4", "5-9", "10-14", "15-19", "20", "21-40", "casual". Levels 21 to 40
// have their own row (pools 71 to 83), so every career level can search.
const std::map<std::string, LevelBracket>& levelBrackets();

// The row of a level, or none outside 1..40.
std::optional<LevelBracket> bracketForLevel(long long level);

// The pool of a match: casual matches of the four plain types share the casual row at every level;
// everything else goes by level, Ranked Buy In by its turns and stake. None when nothing fits.
std::optional<int> playerGroupFor(const std::string& gameType, const std::string& matchType, long long level,
                                  int rankedTurns, int rankedStake);

}  // namespace lintrel
