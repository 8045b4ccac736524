// The cloud store's answer to the news read, and each item of the news document in it.
#include <nlohmann/json.hpp>

#include "engine/services/cloud_documents.hpp"
#include "fuzz_input.hpp"
#include "game/libraries/promos/news_item.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::CloudAnswer answer = eng::parseCloudDocuments(fuzz::text(data, size));
  for (const eng::CloudDocument& document : answer.documents) {
    auto news = document.body.find("news");
    if (news == document.body.end() || !news->is_array()) continue;
    for (const nlohmann::json& raw : *news) {
      lintrel::NewsCheck check = lintrel::checkNewsItem(raw);
      if (!check.item) continue;
      (void)lintrel::newsIdText(check.item->id);
      // Only these two actions lead anywhere; any other is shown as plain news.
      const auto& action = check.item->action;
      bool linked = action && (*action == "scene" || *action == "blog");
      if (linked && !lintrel::isSafeNewsLink(*action, check.item->target.value_or("")))
        fuzz::fail("an item kept a link that may not be followed");
    }
  }
  return 0;
}
