#pragma once
#include <optional>
#include <string>

namespace eng {
class App;
}

namespace lintrel {

// The bottom banner of menu-level and career screens. It shows only in the free edition with the
// build's `bannersEnabled` on, which neither edition ships with. Without a unit id the build's
// default unit ("bannerUnitId") is used; other devices than Google ones show the "iAdAppId" app's
// banners.
void showMainBannerAd(eng::App& app, const std::optional<std::string>& adUnitId = std::nullopt);
// Hides whatever banner shows; screens call it as they leave.
void hideAds(eng::App& app);

}  // namespace lintrel
