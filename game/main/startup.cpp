#include "game/main/startup.hpp"

#include <algorithm>
#include <climits>

#include "game/libraries/transaction/transaction.hpp"

#include "engine/core/app.hpp"
#include "engine/native/url_opener.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/match_service/match_alerts.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/perks/perks.hpp"
#include "game/libraries/prefs/prefs.hpp"
#include "game/libraries/push/document_push_service.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/scores/scores.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/sounds/switch_volumes.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/free_badges.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/main/app_links.hpp"
#include "game/main/edition.hpp"
#include "game/main/save_notice.hpp"
#include "game/main/scene_registry.hpp"
#include "game/main/system_events.hpp"

namespace lintrel {

namespace {

// The back key leads to the menu from anywhere. It acts when the key comes up, so one press
// changes scene once; on the platforms with a back action of their own both halves are reported
// as handled, so that action never follows.
void installBackKey(eng::App& app) {
  app.device().addKeyListener([&app](const std::string& key, eng::KeyPhase phase) {
    if (key != "back") return false;
    if (phase == eng::KeyPhase::Up) app.module<Navigation>().navigate("menu");
    const std::string& platform = app.device().platformName;
    return platform == "Android" || platform == "WinPhone";
  });
}

void buildPushService(eng::App& app, const BuildSettings& s) {
  auto& facade = app.module<PushFacade>();
  if (s.pushEnabled) {
    if (s.buildPro) app.log().debug("### 1");
    facade.install(std::make_unique<DocumentPushService>(app));
  } else {
    if (s.buildPro) app.log().debug("### 2");
    facade.install(std::make_unique<SilentPushService>());
  }
}

// The interstitial and ad-wall network of the free edition: its publisher key for this platform,
// and ads cached ahead of the first intermission.
void startAdNetwork(eng::App& app) {
  auto& vr = app.module<Virarivi>();
  const ServiceSettings& keys = vr.serviceSettings();
  auto& ads = app.services().adNetwork();
  ads.init(vr.deviceIsAndroid() ? keys.interstitialGoogleKey : keys.interstitialIosKey);
  ads.cache();
}

}  // namespace

void DidReceiveRemoteNotification(eng::App& app, const std::string& message, const std::string&, bool) {
  app.log().debug("### DidReceiveRemoteNotification:Messsage: " + message);
}

void startPushService(eng::App& app, const GlobalsRecord& globalsAtStart) {
  auto& vr = app.module<Virarivi>();
  const BuildSettings& s = vr.settings();
  if (s.buildPro && !s.pushEnabled) {
    app.log().debug("### 3");
    return;
  }
  auto& push = app.module<PushFacade>().pushService();
  if (!globalsAtStart.playedIntro && !vr.deviceIsAndroid()) {
    // On such devices the permission request waits for the first career game.
    app.log().debug("### disabling push auto register");
    push.deferRegistration();
  }
  app.log().debug("### initializing push");
  const ServiceSettings& keys = vr.serviceSettings();
  push.start(keys.pushAppKey, keys.googleProjectId, [&app](const std::string& m, const std::string& d, bool active) {
    DidReceiveRemoteNotification(app, m, d, active);
  });
}

void startApp(eng::App& app, const Edition& edition) {
  prepareDocuments(app);
  applyEdition(app, edition);
  auto& vr = app.module<Virarivi>();
  const BuildSettings& s = vr.settings();
  // Debug output is gated from the first line on: a launch link can carry a credential.
  app.log().debugEnabled = s.debug;
  registerScenes(app);
  app.module<Helper>().openUrl = [&app](const std::string& url) { return app.module<eng::UrlOpener>().open(url); };

  // A match fee the last run took at Join Game, for a match that never started, comes back before
  // anything reads the balance.
  vr.refundUnstartedMatchFee();
  GlobalsRecord copy = vr.globals();
  auto& social = app.module<Social>();
  const ServiceSettings& keys = vr.serviceSettings();
  social.publishInstall(keys.facebookAppId);
  installBackKey(app);
  buildPushService(app, s);
  app.module<Analytics>().start(s, keys, vr.deviceIsAndroid());

  if (s.buildPro) {
    copy.edition = s.S_PremiumEdition;
    vr.saveGlobals(copy);
  } else {
    social.publishInstall(keys.facebookAppId);
    startAdNetwork(app);
  }
  app.module<StartupState>().buildMode = copy.edition;

  // Made and marked current in one write of the profiles, only where there is no profile at all.
  if (!vr.currentProfileAtStart())
    vr.newProfile("Default", perks::bonusTime, virariviprofile::freeBadges().front(), /*makeCurrent=*/true);
  if (s.testMode) {
    copy.zynCapBalance = std::min(copy.zynCapBalance.value_or(0), LLONG_MAX - 10) + 10;
    vr.saveGlobals(copy);
  }
  app.module<Multiplayer2>().setOnMatchAbort([&app](int failure, int) { runtimeMatchAbort(app, failure); });
  app.device().statusBarHidden = true;

  app.module<Sounds>().setUp();
  app.module<Prefs>().loadAtStartup();
  setStartVolumes(app, copy);
  app.module<Scores>().repairAtStartup();
  // Purchases that a crash left unfinished are granted before any screen shows.
  app.module<Transaction>().startStore();
  for (const std::string& arg : app.device().launchArgs) app.log().debug("### launch link: " + redactLink(arg));
  installSystemEvents(app, copy);
  app.module<Prefs>().fillThemeAtStartup();
  app.module<Theme>().fill(s.theme);
  app.module<Analytics>().logEvent("Application Launch");
}

}  // namespace lintrel
