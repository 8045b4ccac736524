#pragma once
#include <string>

namespace eng {
class Settings;
}

namespace lintrel {

struct BuildSettings;

// Identifiers and keys of the outside services. They come from the device settings file, never from
// the code: a name is looked up as "<edition>.<name>" first ("premium.facebookAppId"), then as
// "<name>". Secrets have no default and are never logged.
struct ServiceSettings {
  std::string playPackageName;
  std::string appStoreId;  // the game's id in the App Store, for its rating page
  std::string facebookAppId;
  std::string facebookPageId;
  std::string googleProjectId;
  std::string pushAppKey;
  std::string videoAdAndroidAppId;
  std::string videoAdIosAppId;
  std::string interstitialGoogleKey;
  std::string interstitialIosKey;
  std::string cloudApiKey;
  std::string cloudSecretKey;
  std::string gamesCloudApiKey;
  std::string gamesCloudSecretKey;
  std::string amazonAnalyticsId;
  std::string appleAnalyticsId;
  std::string appleProAnalyticsId;
  std::string googleAnalyticsId;
  std::string googleProAnalyticsId;
};

ServiceSettings readServiceSettings(const eng::Settings& settings, const BuildSettings& build);

}  // namespace lintrel
