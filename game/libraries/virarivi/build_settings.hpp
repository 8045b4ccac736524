#pragma once
#include <string>

namespace lintrel {

// The fixed values that make an edition. The game library never knows which edition it is built
// into: each executable hands its own set to the App at start-up (game/main/basic, game/main/premium).
// The defaults here are the values both editions share; the edition-specific ones default to "off".
struct BuildSettings {
  std::string S_basicEdition = "basic";
  std::string S_PremiumEdition = "premium";
  std::string buildTag;
  bool buildPro = false;
  bool pushEnabled = false;
  bool interstitialEnabled = false;
  bool bannersEnabled = false;
  bool analyticsEnabled = true;
  std::string theme = "material";
  // Test switches. They change rules and balances (profileTestMode books a million reward points), so
  // a shipped edition keeps them off; a test flips them on its own copy.
  bool testMode = false;
  std::string testPlatform = "Android";
  bool profileTestMode = false;
  bool debug = false;
  bool amazon = false;
  int normalModePlayTime = 493;
  int testModePlayTime = 493;
  bool S_inAppPurchasesEnabled = true;
  bool S_inAppPurchasesTestMode = false;
  bool S_multiplayerTestMode = false;
  int videoAdCooldown = 3600;
  int wallAdCooldown = 1800;
  // Zyn caps of a fresh install: whenever the balance is absent.
  int startingZynCaps = 0;
  // Defaults of the service settings that differ per edition; the device settings file may replace
  // them (see ServiceSettings).
  std::string playPackageName;
  std::string facebookAppId;
};

}  // namespace lintrel
