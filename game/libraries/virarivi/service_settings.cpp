/*
 * Fills the outside services' ids and keys from the device settings, with the build settings
 * choosing the edition and supplying a few defaults.
 */
#include "game/libraries/virarivi/service_settings.hpp"

#include "engine/system/settings.hpp"
#include "game/libraries/virarivi/build_settings.hpp"

namespace lintrel {

ServiceSettings readServiceSettings(const eng::Settings& settings, const BuildSettings& build) {
  const std::string edition = (build.buildPro ? build.S_PremiumEdition : build.S_basicEdition) + ".";
  auto get = [&](const char* name, const std::string& fallback = "") {
    // The plain name's value serves as the fallback of the edition's lookup, so an edition entry
    // wins, then the plain one, then the given default.
    return settings.get(edition + name, settings.get(name, fallback));
  };
  ServiceSettings s;
  // Only the package name and the Facebook app id have a default in the build settings; a name
  // found nowhere otherwise ends as an empty string.
  s.playPackageName = get("playPackageName", build.playPackageName);
  s.appStoreId = get("appStoreId");
  s.facebookAppId = get("facebookAppId", build.facebookAppId);
  s.facebookPageId = get("facebookPageId");
  s.googleProjectId = get("googleProjectId");
  s.pushAppKey = get("pushAppKey");
  s.videoAdAndroidAppId = get("videoAdAndroidAppId");
  s.videoAdIosAppId = get("videoAdIosAppId");
  s.interstitialGoogleKey = get("interstitialGoogleKey");
  s.interstitialIosKey = get("interstitialIosKey");
  s.cloudApiKey = get("cloudApiKey");
  s.cloudSecretKey = get("cloudSecretKey");
  s.gamesCloudApiKey = get("gamesCloudApiKey");
  s.gamesCloudSecretKey = get("gamesCloudSecretKey");
  s.amazonAnalyticsId = get("amazonAnalyticsId");
  s.appleAnalyticsId = get("appleAnalyticsId");
  s.appleProAnalyticsId = get("appleProAnalyticsId");
  s.googleAnalyticsId = get("googleAnalyticsId");
  s.googleProAnalyticsId = get("googleProAnalyticsId");
  return s;
}

}  // namespace lintrel
