#include "game/libraries/helper/link_actions.hpp"

#include "engine/core/app.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {

void open(eng::App& app, const std::string& url, const char* what) {
  if (url.empty()) {
    app.log().info(std::string("no ") + what + " is configured for this build; the link opens nothing");
    return;
  }
  auto& helper = app.module<Helper>();
  if (helper.openUrl) {
    helper.openUrl(url);
  } else {
    app.log().debug("### open " + url);
  }
}

// A failed write goes unreported: the callout then simply comes again on its next occasion.
void markInGlobals(eng::App& app, const char* key) {
  auto& lib = app.module<Virarivi>();
  nlohmann::json doc = lib.getGlobals();
  doc[key] = true;
  lib.saveGlobals(doc);
}

}  // namespace

std::string storeRatingUrl(bool android, bool kindle, const std::string& packageName, const std::string& appStoreId) {
  if (!android) return appStoreId.empty() ? "" : "itms-apps://itunes.apple.com/app/id" + appStoreId;
  if (packageName.empty()) return "";
  return kindle ? "amzn://apps/android?p=" + packageName : "market://details?id=" + packageName;
}

std::string socialPageUrl(const std::string& pageId) { return pageId.empty() ? "" : "fb://page/" + pageId; }

TooltipActions linkActions(eng::App& app) {
  TooltipActions a;
  a.rateTheApp = [&app] {
    auto& lib = app.module<Virarivi>();
    const ServiceSettings& ids = lib.serviceSettings();
    open(app, storeRatingUrl(lib.deviceIsAndroid(), lib.deviceIsKindle(), ids.playPackageName, ids.appStoreId),
         "store page");
  };
  a.markRated = [&app] { markInGlobals(app, globals::clickedRating); };
  a.openSocialPage = [&app] {
    open(app, socialPageUrl(app.module<Virarivi>().serviceSettings().facebookPageId), "social-network page");
  };
  a.markShared = [&app] { markInGlobals(app, globals::clickedShare); };
  return a;
}

}  // namespace lintrel
