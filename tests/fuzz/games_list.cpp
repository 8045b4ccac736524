// The cloud store's answer with the maker's games list, and each entry of the list.
#include <nlohmann/json.hpp>

#include "engine/services/cloud_documents.hpp"
#include "fuzz_input.hpp"
#include "game/libraries/ourgames/ourgames_entry.hpp"

// The input passes through two parsers in turn: the whole answer first, then the body of each
// document found in it. The store addresses are built only to exercise that code, and their
// results are dropped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::CloudAnswer answer = eng::parseCloudDocuments(fuzz::text(data, size));
  for (const eng::CloudDocument& document : answer.documents) {
    auto games = lintrel::readOurGames(document.body, "com.kestrane.lintrel");
    // A body that gives no list is skipped, and the remaining documents are still read.
    if (!games) continue;
    for (const lintrel::OurGamesEntry& entry : *games) {
      if (!lintrel::isShippedIcon(entry.noNetworkIcon) && entry.noNetworkIcon != lintrel::S_ourGamesPlaceholderIcon) fuzz::fail("an entry names a picture that is not shipped");
      if (!entry.iconUrl.empty() && !lintrel::isIconAddress(entry.iconUrl)) fuzz::fail("an entry kept a bad icon address");
      (void)lintrel::ourGamesStoreUrl(entry, true, false);
      (void)lintrel::ourGamesStoreUrl(entry, false, false);
      (void)lintrel::ourGamesStoreUrl(entry, true, true);
    }
  }
  return 0;
}
