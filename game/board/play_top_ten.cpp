/*
 * Keeps a score list in ascending order, so that front is the entry to beat and back is the best;
 * checkHighScore sorts again after each insertion.
 */
#include "game/board/play_top_ten.hpp"

#include <algorithm>

#include "game/libraries/scores/scores.hpp"

namespace lintrel {

ScoreList lowestFirst(ScoreList list) {
  std::stable_sort(list.begin(), list.end(), [](const ScoreEntry& a, const ScoreEntry& b) { return a.points < b.points; });
  return list;
}

std::int64_t topPoints(const ScoreList& list) { return list.empty() ? 0 : list.back().points; }

bool checkHighScore(ScoreList& list, std::int64_t score, ScoreEntry entry) {
  if (list.size() < Scores::kListLength) {
    list.push_back(std::move(entry));
  } else {
    // A tie gets in: a score of 100 against a lowest of 100 replaces that entry. The test uses
    // score but the sort uses entry.points, so callers must pass the same value in both.
    if (score < list.front().points) return false;
    list.erase(list.begin());
    list.push_back(std::move(entry));
  }
  list = lowestFirst(std::move(list));
  return true;
}

}  // namespace lintrel
