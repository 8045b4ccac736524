#include <algorithm>

#include "game/libraries/json_values.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"

namespace lintrel {

namespace {
void sortByEnd(nlohmann::json& games) {
  std::stable_sort(games.begin(), games.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return numberOr(a, virarivigame::endTimestamp, 0) < numberOr(b, virarivigame::endTimestamp, 0);
  });
}
}  // namespace

std::optional<nlohmann::json> Virarivi::getHistory(const std::string& name, const std::string& gameType) {
  nlohmann::json doc = readJSONFile(gameType == S_multiplayerGameType ? File_multiplayerHistory : File_soloHistory);
  if (!doc.is_object()) return std::nullopt;
  auto it = doc.find(name);
  if (it == doc.end() || !it->is_array() || it->empty()) return std::nullopt;
  nlohmann::json games = *it;
  sortByEnd(games);
  return games;
}

bool Virarivi::appendHistory(const std::string& name, const nlohmann::json& record) {
  nlohmann::json history = readJSONFile(File_soloHistory);
  if (!history.is_object()) history = nlohmann::json::object();
  nlohmann::json& games = history[name];
  if (!games.is_array()) {
    games = nlohmann::json::array({record});
  } else {
    sortByEnd(games);
    if (games.size() >= static_cast<std::size_t>(S_maxHistory))
      games.erase(games.begin(), games.begin() + static_cast<long>(games.size() - (S_maxHistory - 1)));
    games.push_back(record);
  }
  return writeJSONFile(File_soloHistory, history);
}

}  // namespace lintrel
