#include "game/libraries/helper/link_actions.hpp"

#include "engine/core/app.hpp"
#include "engine/net/url.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {

bool open(eng::App& app, const std::string& url, const char* what) {
  if (url.empty()) {
    app.log().info(std::string("no ") + what + " is configured for this build; the link opens nothing");
    return false;
  }
  auto& helper = app.module<Helper>();
  if (helper.openUrl) return helper.openUrl(url);
  app.log().debug("### open " + url);
  return false;
}

// A failed write goes unreported: the callout then simply comes again on its next occasion.
void markInGlobals(eng::App& app, std::optional<bool> GlobalsRecord::*mark) {
  auto& lib = app.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  g.*mark = true;
  lib.saveGlobals(g);
}

}  // namespace

// Web pages, not the stores' own schemes: the browser opens them on every system, and the stores'
// apps take them over where they are installed. Ids from the settings file go in encoded.
std::string storeRatingUrl(bool android, bool kindle, const std::string& packageName, const std::string& appStoreId) {
  if (!android) return appStoreId.empty() ? "" : "https://apps.apple.com/app/id" + eng::escapePathSegment(appStoreId);
  if (packageName.empty()) return "";
  return kindle ? "https://www.amazon.com/gp/mas/dl/android?p=" + eng::escapePathSegment(packageName)
                : "https://play.google.com/store/apps/details?id=" + eng::escapePathSegment(packageName);
}

std::string socialPageUrl(const std::string& pageId) {
  return pageId.empty() ? "" : "https://www.facebook.com/" + eng::escapePathSegment(pageId);
}

TooltipActions linkActions(eng::App& app) {
  TooltipActions a;
  a.rateTheApp = [&app] {
    auto& lib = app.module<Virarivi>();
    const ServiceSettings& ids = lib.serviceSettings();
    return open(app, storeRatingUrl(lib.deviceIsAndroid(), lib.deviceIsKindle(), ids.playPackageName, ids.appStoreId),
         "store page");
  };
  a.markRated = [&app] { markInGlobals(app, &GlobalsRecord::clickedRating); };
  a.openSocialPage = [&app] {
    return open(app, socialPageUrl(app.module<Virarivi>().serviceSettings().facebookPageId), "social-network page");
  };
  a.markShared = [&app] { markInGlobals(app, &GlobalsRecord::clickedShare); };
  return a;
}

}  // namespace lintrel
