#include "game/board/play_top_ten.hpp"

#include <algorithm>

#include "game/libraries/json_values.hpp"
#include "game/libraries/scores/scores.hpp"

namespace lintrel {

namespace {
double pointsOf(const nlohmann::json& entry) { return numberOr(entry, "points", 0); }
}  // namespace

nlohmann::json lowestFirst(const nlohmann::json& stored) {
  nlohmann::json list = stored.is_array() ? stored : nlohmann::json::array();
  std::stable_sort(list.begin(), list.end(),
                   [](const nlohmann::json& a, const nlohmann::json& b) { return pointsOf(a) < pointsOf(b); });
  return list;
}

std::int64_t topPoints(const nlohmann::json& list) {
  if (!list.is_array() || list.empty()) return 0;
  return static_cast<std::int64_t>(wholeOr(list.back(), "points", 0));
}

bool checkHighScore(nlohmann::json& list, std::int64_t score, nlohmann::json entry) {
  if (!list.is_array()) list = nlohmann::json::array();
  if (list.size() < Scores::kListLength) {
    list.push_back(std::move(entry));
  } else {
    if (static_cast<double>(score) < pointsOf(list.front())) return false;
    list.erase(list.begin());
    list.push_back(std::move(entry));
  }
  list = lowestFirst(list);
  return true;
}

}  // namespace lintrel
