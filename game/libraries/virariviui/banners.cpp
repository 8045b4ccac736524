/*
 * Shows and hides the bottom banner, choosing the ad network by device. Nothing is requested
 * unless the build enables banners and the stored edition is the basic one. Each branch then
 * prepares its network, makes it current and shows the banner, in that order.
 */
#include "game/libraries/virariviui/banners.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "game/libraries/game_network/network_settings.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

namespace {
constexpr float kBannerHeight = 100;
}

void showMainBannerAd(eng::App& app, const std::optional<std::string>& adUnitId) {
  auto& lib = app.module<Virarivi>();
  const BuildSettings& build = lib.settings();
  if (!build.bannersEnabled) return;
  if (lib.globals().edition != build.S_basicEdition) return;

  auto& ads = app.services().adNetwork();
  const float y = eng::Display::kContentHeight - kBannerHeight;
  if (lib.deviceIsAndroid()) {
    // A given unit id wins over the setting, even when it is empty; the other branch ignores it.
    std::string unit = adUnitId ? *adUnitId : networkSetting(app, "bannerUnitId");
    ads.initBanner("admob", unit);
    ads.setCurrentBanner("admob");
    ads.showBanner(0, y, build.testMode);
  } else {
    ads.initBanner("iads", networkSetting(app, "iAdAppId"));
    ads.setCurrentBanner("iads");
    ads.showBanner(0, y, false);
  }
}

void hideAds(eng::App& app) { app.services().adNetwork().hideBanner(); }

}  // namespace lintrel
