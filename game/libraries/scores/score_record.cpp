/*
 * Converts the scores document between JSON and typed lists. ScoresDocument::from visits each key,
 * skips values that are not lists and has the rest read entry by entry, while losses are gathered
 * in the document's reader. Writing reverses this, with each entry's unknown fields put back
 * first.
 */
#include "game/libraries/scores/score_record.hpp"

#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/stored_list.hpp"

namespace lintrel {

namespace {
constexpr const char* kPoints = "points";
constexpr const char* kDate = "date";
}  // namespace

std::optional<ScoreEntry> ScoreEntry::from(const nlohmann::json& entry, const std::string& where,
                                           eng::FieldReader& document) {
  eng::FieldReader f(entry, where);
  std::optional<long long> points = f.optionalWhole(kPoints);
  if (f.isRecord() && !points) f.lose("an entry without points was dropped");
  ScoreEntry e{.points = points.value_or(0), .date = f.text(kDate), .others = f.otherFields({kPoints, kDate})};
  // Done before the return below, so the losses of a dropped entry reach the document too.
  document.absorb(f);
  if (!points) return std::nullopt;
  return e;
}

nlohmann::json ScoreEntry::toJson() const {
  nlohmann::json out = others;
  out[kPoints] = points;
  out[kDate] = date;
  return out;
}

// The lists are fetched through the reader by key, so stored must be the same JSON the reader was
// made from. Anything but an object gives a record without lists.
ScoresDocument ScoresDocument::from(eng::FieldReader& document, const nlohmann::json& stored) {
  ScoresDocument out;
  if (!stored.is_object()) return out;
  for (auto it = stored.begin(); it != stored.end(); ++it) {
    if (!it->is_array()) {
      document.lose("the list " + it.key() + " is not a list and was dropped");
      continue;
    }
    out.lists[it.key()] = readStoredList<ScoreEntry>(document, it.key().c_str());
  }
  return out;
}

nlohmann::json ScoresDocument::toJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, list] : lists) {
    // An empty list is written as [] and so comes back as present, which keeps the start-up repair
    // from filling it with a default entry.
    nlohmann::json& l = out[key] = nlohmann::json::array();
    for (const ScoreEntry& e : list) l.push_back(e.toJson());
  }
  return out;
}

}  // namespace lintrel
