/*
 * Keeps the local score lists in one JSON document, with no copy held between calls. Readers and
 * writers go through loadScoresFile, which also creates the default document when no usable one
 * exists. A change loads the whole document, alters its lists and writes everything back.
 */
#include "game/libraries/scores/scores.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/system/json_document.hpp"
#include "engine/system/record_fields.hpp"

namespace lintrel {

namespace {
constexpr const char* kDateFormat = "%b %d, %Y";
}  // namespace

Scores::Scores(eng::App& app) : app_(app) {}

// "expert" gives "scoresexpert" and "classic" gives plain "scores", matching the entries of
// standardKeys.
std::string Scores::listKey(const std::string& modeKey) { return modeKey == "classic" ? "scores" : "scores" + modeKey; }

ScoreEntry Scores::scoreEntry(long long points) const {
  return {.points = points, .date = app_.device().formatNow(kDateFormat)};
}

ScoresDocument Scores::defaultDocument() const {
  ScoresDocument doc;
  for (const char* key : standardKeys) doc.lists[key] = defaultList();
  return doc;
}

ScoresDocument Scores::loadScoresFile() {
  auto& docs = app_.module<eng::JsonDocuments>();
  std::string path = app_.files().documentPath(kFileName);
  auto doc = docs.read(path);
  if (doc && !doc->is_object()) {
    // The unusable document is moved away before the defaults are saved below under the same path,
    // which would otherwise overwrite it.
    docs.setAside(path);
    doc.reset();
  }
  if (doc) {
    eng::FieldReader reader(*doc, kFileName);
    ScoresDocument record = ScoresDocument::from(reader, *doc);
    app_.module<eng::RecordLosses>().report(reader);
    return record;
  }
  ScoresDocument fresh = defaultDocument();
  globalSaveScoresFile(fresh);
  return fresh;
}

bool Scores::globalSaveScoresFile(const ScoresDocument& document) {
  return app_.module<eng::JsonDocuments>().write(app_.files().documentPath(kFileName), document.toJson());
}

void Scores::repairAtStartup() {
  ScoresDocument doc = loadScoresFile();
  for (const char* key : standardKeys)
    if (!doc.lists.contains(key)) doc.lists[key] = defaultList();
  globalSaveScoresFile(doc);
}

ScoreList Scores::readList(const std::string& key) {
  ScoresDocument doc = loadScoresFile();
  auto it = doc.lists.find(key);
  return it != doc.lists.end() ? std::move(it->second) : ScoreList{};
}

bool Scores::saveBoardList(const std::string& key, ScoreList list) {
  // The stable sort keeps equal scores in the order they were given: 500, 900, 500 becomes 900,
  // then the first 500, then the second.
  std::stable_sort(list.begin(), list.end(), [](const ScoreEntry& a, const ScoreEntry& b) { return a.points > b.points; });
  // The size test keeps begin() + kListLength inside the list; an eleventh entry is dropped.
  if (list.size() > kListLength) list.erase(list.begin() + kListLength, list.end());
  // Loading here brings in the other boards' current lists, which the write below must carry
  // along.
  ScoresDocument doc = loadScoresFile();
  doc.lists[key] = std::move(list);
  return globalSaveScoresFile(doc);
}

}  // namespace lintrel
