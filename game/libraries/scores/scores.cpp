#include "game/libraries/scores/scores.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "game/libraries/json_values.hpp"

namespace lintrel {

namespace {
constexpr const char* kPoints = "points";
constexpr const char* kDate = "date";
constexpr const char* kDateFormat = "%b %d, %Y";
}  // namespace

Scores::Scores(eng::App& app) : app_(app) {}

std::string Scores::listKey(const std::string& modeKey) { return modeKey == "classic" ? "scores" : "scores" + modeKey; }

nlohmann::json Scores::scoreEntry(long long points) const {
  return {{kPoints, points}, {kDate, app_.device().formatNow(kDateFormat)}};
}

nlohmann::json Scores::defaultDocument() const {
  nlohmann::json doc = nlohmann::json::object();
  for (const char* key : standardKeys) doc[key] = defaultList();
  return doc;
}

nlohmann::json Scores::loadScoresFile() {
  auto& docs = app_.module<eng::JsonDocuments>();
  std::string path = app_.files().documentPath(kFileName);
  auto doc = docs.read(path);
  if (doc && !doc->is_object()) {
    docs.setAside(path);
    doc.reset();
  }
  if (doc) return *doc;
  nlohmann::json fresh = defaultDocument();
  globalSaveScoresFile(fresh);
  return fresh;
}

bool Scores::globalSaveScoresFile(const nlohmann::json& document) {
  return app_.module<eng::JsonDocuments>().write(app_.files().documentPath(kFileName), document);
}

void Scores::repairAtStartup() {
  nlohmann::json doc = loadScoresFile();
  for (const char* key : standardKeys)
    if (!doc.contains(key)) doc[key] = defaultList();
  globalSaveScoresFile(doc);
}

nlohmann::json Scores::readList(const std::string& key) {
  nlohmann::json doc = loadScoresFile();
  auto it = doc.find(key);
  return it != doc.end() && it->is_array() ? *it : nlohmann::json::array();
}

bool Scores::saveBoardList(const std::string& key, nlohmann::json list) {
  if (!list.is_array()) list = nlohmann::json::array();
  std::stable_sort(list.begin(), list.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    return numberOr(a, kPoints, 0) > numberOr(b, kPoints, 0);
  });
  if (list.size() > kListLength) list.erase(list.begin() + kListLength, list.end());
  nlohmann::json doc = loadScoresFile();
  doc[key] = std::move(list);
  return globalSaveScoresFile(doc);
}

}  // namespace lintrel
