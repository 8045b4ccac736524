/*
 * Reads and writes the game histories, each document an object of profile names to lists of games.
 * Both getHistory and appendHistory load the whole document through readHistory, which also
 * reports the losses. Appending changes one profile's list in the solo document and writes
 * everything back; its result tells finishPendingSave whether the game is booked.
 */
#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {
// Oldest first; games with equal end times keep their stored order.
void sortByEnd(std::vector<GameRecord>& games) {
  std::stable_sort(games.begin(), games.end(),
                   [](const GameRecord& a, const GameRecord& b) { return a.endTimestamp < b.endTimestamp; });
}
}  // namespace

HistoryDocument readHistoryDocument(const nlohmann::json& doc, eng::FieldReader& reader) {
  HistoryDocument out;
  if (!doc.is_object()) return out;
  for (const auto& [name, games] : doc.items()) {
    if (!games.is_array()) {
      // Not a profile's games; kept as it stands.
      out.other[name] = games;
      continue;
    }
    // Creates the entry even for an empty array, so that the profile's name is written back.
    std::vector<GameRecord>& list = out.games[name];
    for (std::size_t i = 0; i < games.size(); ++i)
      if (auto r = GameRecord::from(games[i], reader.where() + " " + name + "[" + std::to_string(i) + "]", reader))
        list.push_back(std::move(*r));
  }
  return out;
}

nlohmann::json HistoryDocument::toJson() const {
  nlohmann::json out = other;
  for (const auto& [name, list] : games) {
    nlohmann::json array = nlohmann::json::array();
    for (const GameRecord& r : list) array.push_back(r.toJson());
    out[name] = std::move(array);
  }
  return out;
}

HistoryDocument Virarivi::readHistory(const std::string& file) {
  static const nlohmann::json kWhole = nlohmann::json::object();
  // Serves only to collect losses and name the file; the games come from the document passed
  // beside it.
  eng::FieldReader reader(kWhole, file);
  HistoryDocument doc = readHistoryDocument(readJSONFile(file), reader);
  app_.module<eng::RecordLosses>().report(reader);
  return doc;
}

std::optional<std::vector<GameRecord>> Virarivi::getHistory(const std::string& name, const std::string& gameType) {
  HistoryDocument doc = readHistory(gameType == S_multiplayerGameType ? File_multiplayerHistory : File_soloHistory);
  auto it = doc.games.find(name);
  if (it == doc.games.end() || it->second.empty()) return std::nullopt;
  std::vector<GameRecord> games = std::move(it->second);
  sortByEnd(games);
  return games;
}

bool Virarivi::appendHistory(const std::string& name, const GameRecord& record) {
  HistoryDocument doc = readHistory(File_soloHistory);
  doc.other.erase(name);
  std::vector<GameRecord>& games = doc.games[name];
  sortByEnd(games);
  // Relies on the sort above to drop the oldest. With a limit of 100, a list of 103 loses its
  // first 4, leaving 99 and room for the new game.
  if (games.size() >= static_cast<std::size_t>(S_maxHistory))
    games.erase(games.begin(), games.begin() + static_cast<long>(games.size() - (S_maxHistory - 1)));
  games.push_back(record);
  return writeJSONFile(File_soloHistory, doc.toJson());
}

}  // namespace lintrel
