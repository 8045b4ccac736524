#include "game/libraries/promos/promos.hpp"

#include <algorithm>
#include <array>

#include "engine/core/app.hpp"
#include "engine/services/cloud_documents.hpp"
#include "engine/services/services.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/promos/news_item.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {

constexpr std::array<const char*, 6> kPendingKeys{globals::newsCurrentId,     globals::newsCurrentTitle,
                                                  globals::newsCurrentText,   globals::newsCurrentAction,
                                                  globals::newsCurrentTarget, globals::newsCurrentLinkText};

std::string collectionFor(eng::App& app) {
  return app.module<Virarivi>().settings().testMode ? "bvzynPromosNewsTest" : "bvzynPromosNews";
}

bool seen(const nlohmann::json& newsSeen, const nlohmann::json& id) {
  return newsSeen.is_array() && std::find(newsSeen.begin(), newsSeen.end(), id) != newsSeen.end();
}

}  // namespace

Promos::Promos(eng::App& app) : S_promoNewsCollectionName(collectionFor(app)), app_(app) {}

void Promos::initPromos() {
  if (!isTrue(app_.module<Virarivi>().getGlobals(), globals::playedIntro)) return;
  checkForNews();
}

void Promos::checkForNews() {
  auto& lib = app_.module<Virarivi>();
  const ServiceSettings& keys = lib.serviceSettings();
  auto& cloud = app_.services().cloudDocuments();
  cloud.init(keys.cloudApiKey, keys.cloudSecretKey);
  ++fetches_;
  cloud.readAll(S_promoDatabaseName, S_promoNewsCollectionName, [this](const eng::CloudAnswer& a) { takeAnswer(a); });
}

void Promos::takeAnswer(const eng::CloudAnswer& answer) {
  ++answers_;
  // No store, no network or a refused read: nothing changes, and the next visit tries again.
  if (answer.status == eng::CloudAnswer::Status::Unavailable) return;
  if (!answer.ok()) {
    app_.log().debug("### news: no answer (" + answer.error + ")");
    return;
  }
  if (answer.documents.empty()) return;
  const nlohmann::json& body = answer.documents.back().body;
  auto news = body.find("news");
  if (news == body.end() || !news->is_array()) {
    app_.log().info("news: the news document has no list of news; ignored");
    return;
  }

  nlohmann::json doc = app_.module<Virarivi>().getGlobals();
  const nlohmann::json newsSeen = doc.value(globals::newsSeen, nlohmann::json::array());
  for (std::size_t i = 0; i < news->size(); ++i) {
    NewsCheck check = checkNewsItem((*news)[i]);
    std::string where = "news: item " + std::to_string(i + 1);
    if (!check.item) {
      app_.log().info(where + " refused: " + check.note);
      continue;
    }
    if (!check.note.empty()) app_.log().info(where + ": " + check.note);
    if (seen(newsSeen, check.item->id)) continue;
    storePending(*check.item);
    return;
  }
  // Every item seen: whatever is pending stays as it is.
}

void Promos::storePending(const NewsItem& item) {
  auto& lib = app_.module<Virarivi>();
  nlohmann::json doc = lib.getGlobals();
  // The keys go together: fields the new item lacks must not keep an earlier item's values.
  for (const char* key : kPendingKeys) doc.erase(key);
  doc[globals::newsCurrentId] = item.id;
  auto put = [&](const char* key, const std::optional<std::string>& value) {
    if (value) doc[key] = *value;
  };
  put(globals::newsCurrentTitle, item.title);
  put(globals::newsCurrentText, item.text);
  put(globals::newsCurrentAction, item.action);
  put(globals::newsCurrentTarget, item.target);
  put(globals::newsCurrentLinkText, item.linkText);
  lib.saveGlobals(doc);
}

std::optional<nlohmann::json> Promos::getCurrentNews(bool check) {
  if (check) checkForNews();
  auto& lib = app_.module<Virarivi>();
  nlohmann::json doc = lib.getGlobals();
  if (!doc.contains(globals::newsCurrentId)) return std::nullopt;
  nlohmann::json item = nlohmann::json::object();
  for (const char* key : kPendingKeys)
    if (auto it = doc.find(key); it != doc.end()) item[key] = *it;
  nlohmann::json& newsSeen = doc[globals::newsSeen];
  if (!newsSeen.is_array()) newsSeen = nlohmann::json::array();
  newsSeen.push_back(item[globals::newsCurrentId]);
  for (const char* key : kPendingKeys) doc.erase(key);
  lib.saveGlobals(doc);
  return item;
}

}  // namespace lintrel
