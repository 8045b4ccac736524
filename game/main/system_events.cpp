#include "game/main/system_events.hpp"

#include <chrono>

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/promos/promos.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/main/app_links.hpp"
#include "game/main/scene_registry.hpp"
#include "game/main/startup.hpp"

namespace lintrel {

namespace {

// How long a closing game waits for its leave of the match room to go out.
constexpr std::chrono::milliseconds kExitLeaveWait{1500};

void resetAdFlags(SceneHandoffs& h) {
  h.interstitialThisSession = false;
  h.bannerThisSession = false;
}

}  // namespace

void installSystemEvents(eng::App& app, const GlobalsRecord& globalsAtStart) {
  app.device().addAppListener([&app, copy = globalsAtStart](eng::AppEvent event, const std::string& url) {
    auto& handoffs = app.module<Virarivi>().sceneHandoffs;
    auto& match = app.module<Multiplayer2>();
    switch (event) {
      case eng::AppEvent::Start:
        resetAdFlags(handoffs);
        handoffs.preInterstitialCount = 0;
        startPushService(app, copy);
        app.module<Promos>().initPromos();
        app.scenes().gotoScene(firstSceneKey(app));
        break;
      case eng::AppEvent::Suspend:
        app.module<Analytics>().logEvent("Suspending on " + app.scenes().currentKey());
        if (match.connected()) {
          match.disconnect();
          app.module<Analytics>().logEvent("Multiplayer Disconnect");
        }
        break;
      case eng::AppEvent::Resume:
        resetAdFlags(handoffs);
        break;
      case eng::AppEvent::Exit:
        // The room goes with the game: the opponent hears of it at once, and no searcher is put
        // into a room nobody answers for. The leave is given a moment to reach the server.
        if (match.connected()) {
          match.disconnect();
          match.client().settle(kExitLeaveWait);
          app.module<Analytics>().logEvent("Multiplayer Disconnect");
        }
        break;
      case eng::AppEvent::OpenUrl:
        handleAppLink(app, url);
        break;
    }
  });
}

}  // namespace lintrel
