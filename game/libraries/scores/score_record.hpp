#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class FieldReader;
}

namespace lintrel {

// One local high score of scores.json. Fields the game does not know are kept as stored.
struct ScoreEntry {
  long long points = 0;
  std::string date;  // "%b %d, %Y"
  nlohmann::json others = nlohmann::json::object();

  // Nothing for an entry that is not a record or has no whole points (it would rank nothing).
  static std::optional<ScoreEntry> from(const nlohmann::json& entry, const std::string& where,
                                        eng::FieldReader& document);
  nlohmann::json toJson() const;
  bool operator==(const ScoreEntry&) const = default;
};

using ScoreList = std::vector<ScoreEntry>;

// The whole scores document: one list per list key. A key that holds no list is dropped and noted.
struct ScoresDocument {
  std::map<std::string, ScoreList> lists;

  static ScoresDocument from(eng::FieldReader& document, const nlohmann::json& stored);
  nlohmann::json toJson() const;
  bool operator==(const ScoresDocument&) const = default;
};

}  // namespace lintrel
