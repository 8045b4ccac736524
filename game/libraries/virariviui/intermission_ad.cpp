/*
 * Runs an intermission's ad step with two chained timers and one ad-network listener. The
 * listener's id is kept in listener_, where 0 means none is registered, and start drops an earlier
 * one before adding its own. Both timers belong to the visit passed in, while the listener lasts
 * until stop, which leave and the destructor also call.
 */
#include "game/libraries/virariviui/intermission_ad.hpp"

#include "engine/core/app.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"

namespace lintrel {

void IntermissionAd::hide(eng::Button& b) {
  b.alpha = 0;
  b.setEnabled(false);
}

void IntermissionAd::reveal(eng::Button& b) {
  b.alpha = 1;
  b.setEnabled(true);
}

void IntermissionAd::start(eng::Owner visit, const std::shared_ptr<eng::Button>& continueButton) {
  hide(*continueButton);
  stop();
  // The reports change nothing on screen; they are only counted.
  listener_ = app_.services().adNetwork().addListener([this](const eng::AdEvent& e) {
    if (e.kind != eng::AdKind::Interstitial) return;
    auto& analytics = app_.module<Analytics>();
    if (e.phase == eng::AdEvent::Phase::Clicked) analytics.logEvent(prefix_ + " Click");
    if (e.phase == eng::AdEvent::Phase::Hidden) analytics.logEvent(prefix_ + " Hide");
    if (e.phase == eng::AdEvent::Phase::Failed) app_.log().info("intermission: no ad to show (" + e.error + ")");
  });
  // The weak pointer keeps the timers from holding the button alive; if it is gone by then,
  // nothing is revealed.
  std::weak_ptr<eng::Button> button = continueButton;
  app_.timers().performWithDelay(visit, kIntermissionAdDelayMs, [this, visit, button] {
    app_.services().adNetwork().show(eng::AdKind::Interstitial);
    // Set only once the ad has been requested, so Continue returns 3000 + 1500 = 4500 ms after
    // start.
    app_.timers().performWithDelay(visit, kIntermissionContinueDelayMs, [button] {
      if (auto b = button.lock()) reveal(*b);
    });
  });
}

void IntermissionAd::leave() {
  stop();
  app_.services().adNetwork().hide(eng::AdKind::Interstitial);
}

void IntermissionAd::stop() {
  if (listener_ == 0) return;
  app_.services().adNetwork().removeListener(listener_);
  listener_ = 0;
}

}  // namespace lintrel
