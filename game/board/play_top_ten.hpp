#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace lintrel {

// A mode's local top-ten list as the board keeps it during a game: ScoreEntry records sorted by
// points, lowest first.

// The stored list (best first, or in any order) sorted lowest first; anything but a list reads as
// an empty one.
nlohmann::json lowestFirst(const nlohmann::json& stored);

// The best points of the list; 0 for an empty list.
std::int64_t topPoints(const nlohmann::json& lowestFirstList);

// Puts a new entry into the list if the score qualifies: every score while the list holds fewer
// than ten entries, else a score at least the lowest entry's, which then leaves. True when the list
// took the entry.
bool checkHighScore(nlohmann::json& lowestFirstList, std::int64_t score, nlohmann::json entry);

}  // namespace lintrel
