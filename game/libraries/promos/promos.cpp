/*
 * Reads a news list from the cloud document store and keeps one item at a time as pending in the
 * globals record. A check only starts the read; the answer comes back through takeAnswer, which
 * walks the list in its stored order and hands the first valid, unseen item to storePending.
 * getCurrentNews later empties the pending fields and adds the id to newsSeen in the same save.
 * The fetching and the taking sides meet only in the globals record, so an item fetched on one
 * visit can be taken on a later one.
 */
#include "game/libraries/promos/promos.hpp"

#include <algorithm>
#include <array>

#include "engine/core/app.hpp"
#include "engine/services/cloud_documents.hpp"
#include "engine/services/services.hpp"
#include <utility>
#include "game/libraries/promos/news_item.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {

using NewsText = std::optional<std::string> GlobalsRecord::*;
// Clearing and handing out both loop over this table, so a new text field has to be added here as
// well as in storePending. The id is handled apart because it is a JSON value, not a text.
constexpr std::array<std::pair<const char*, NewsText>, 5> kPendingTexts{{
    {globals::newsCurrentTitle, &GlobalsRecord::newsCurrentTitle},
    {globals::newsCurrentText, &GlobalsRecord::newsCurrentText},
    {globals::newsCurrentAction, &GlobalsRecord::newsCurrentAction},
    {globals::newsCurrentTarget, &GlobalsRecord::newsCurrentTarget},
    {globals::newsCurrentLinkText, &GlobalsRecord::newsCurrentLinkText},
}};

// The pending item goes as a whole: fields a new item lacks must not keep an earlier item's values.
void clearPending(GlobalsRecord& g) {
  g.newsCurrentId.reset();
  for (const auto& [key, field] : kPendingTexts) (g.*field).reset();
}

// Runs while Promos is being constructed, so the Virarivi module and its settings must already be
// available from the app.
std::string collectionFor(eng::App& app) {
  return app.module<Virarivi>().settings().testMode ? "bvzynPromosNewsTest" : "bvzynPromosNews";
}

// Ids are compared as JSON values: the number 7 and the text "7" are two different ids.
bool seen(const std::vector<nlohmann::json>& newsSeen, const nlohmann::json& id) {
  return std::find(newsSeen.begin(), newsSeen.end(), id) != newsSeen.end();
}

}  // namespace

Promos::Promos(eng::App& app) : S_promoNewsCollectionName(collectionFor(app)), app_(app) {}

void Promos::initPromos() {
  if (app_.module<Virarivi>().globals().playedIntro != true) return;
  checkForNews();
}

void Promos::checkForNews() {
  auto& lib = app_.module<Virarivi>();
  const ServiceSettings& keys = lib.serviceSettings();
  auto& cloud = app_.services().cloudDocuments();
  cloud.init(keys.cloudApiKey, keys.cloudSecretKey);
  // Counted before the call, so answers_ cannot run ahead of fetches_ even if the answer came from
  // inside readAll.
  ++fetches_;
  // The callback holds this, so the module has to outlive the read.
  cloud.readAll(S_promoDatabaseName, S_promoNewsCollectionName, [this](const eng::CloudAnswer& a) { takeAnswer(a); });
}

void Promos::takeAnswer(const eng::CloudAnswer& answer) {
  // Counted ahead of the early returns, so failed and empty answers count too.
  ++answers_;
  // No store, no network or a refused read: nothing changes, and the next visit tries again.
  if (answer.status == eng::CloudAnswer::Status::Unavailable) return;
  if (!answer.ok()) {
    app_.log().debug("### news: no answer (" + answer.error + ")");
    return;
  }
  // Must come before back(), which is undefined on an empty list. Of several documents the last
  // one is used.
  if (answer.documents.empty()) return;
  const nlohmann::json& body = answer.documents.back().body;
  // On a body that is not an object, find gives end(), so the check below covers that case too.
  auto news = body.find("news");
  if (news == body.end() || !news->is_array()) {
    app_.log().info("news: the news document has no list of news; ignored");
    return;
  }

  const std::vector<nlohmann::json> newsSeen = app_.module<Virarivi>().globals().newsSeen.value_or(std::vector<nlohmann::json>{});
  for (std::size_t i = 0; i < news->size(); ++i) {
    NewsCheck check = checkNewsItem((*news)[i]);
    std::string where = "news: item " + std::to_string(i + 1);
    if (!check.item) {
      app_.log().info(where + " refused: " + check.note);
      continue;
    }
    if (!check.note.empty()) app_.log().info(where + ": " + check.note);
    // With 1 and 2 in newsSeen and a list of 1, 2, 3, 4, item 3 becomes pending; 4 has its turn in
    // a read made after 3 was taken.
    if (seen(newsSeen, check.item->id)) continue;
    storePending(*check.item);
    return;
  }
  // Every item seen: whatever is pending stays as it is.
}

void Promos::storePending(const NewsItem& item) {
  auto& lib = app_.module<Virarivi>();
  // The changes are made on a copy and saved once, so the stored globals do not pass through a
  // state with half an item.
  GlobalsRecord g = lib.globals();
  clearPending(g);
  g.newsCurrentId = item.id;
  g.newsCurrentTitle = item.title;
  g.newsCurrentText = item.text;
  g.newsCurrentAction = item.action;
  g.newsCurrentTarget = item.target;
  g.newsCurrentLinkText = item.linkText;
  lib.saveGlobals(g);
}

std::optional<nlohmann::json> Promos::getCurrentNews(bool check) {
  if (check) checkForNews();
  auto& lib = app_.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  // The id alone decides whether an item is pending; the texts may be absent.
  if (!g.newsCurrentId) return std::nullopt;
  nlohmann::json item = {{globals::newsCurrentId, *g.newsCurrentId}};
  for (const auto& [key, field] : kPendingTexts)
    if (g.*field) item[key] = *(g.*field);
  if (!g.newsSeen) g.newsSeen.emplace();
  // The item counts as seen from the moment it is handed out. Since the same save clears it, a
  // second call returns nothing until another answer stores an item.
  g.newsSeen->push_back(*g.newsCurrentId);
  clearPending(g);
  lib.saveGlobals(g);
  return item;
}

}  // namespace lintrel
