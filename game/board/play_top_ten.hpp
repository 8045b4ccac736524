#pragma once
#include <cstdint>

#include "game/libraries/scores/score_record.hpp"

namespace lintrel {

// A mode's local top-ten list as the board keeps it during a game: ScoreEntry records sorted by
// points, lowest first.

// The stored list (best first, or in any order) sorted lowest first.
ScoreList lowestFirst(ScoreList stored);

// The best points of the list; 0 for an empty list.
std::int64_t topPoints(const ScoreList& lowestFirstList);

// Puts a new entry into the list if the score qualifies: every score while the list holds fewer
// than ten entries, else a score at least the lowest entry's, which then leaves. True when the list
// took the entry.
bool checkHighScore(ScoreList& lowestFirstList, std::int64_t score, ScoreEntry entry);

}  // namespace lintrel
