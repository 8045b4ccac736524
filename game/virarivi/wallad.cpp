/*
 * Shows the ad network's wall a while after the screen opens and pays Zyn caps for what the player
 * does with it. willEnter resets the two flags, starts listening and arms the timer; onAdEvent
 * turns the network's reports into payments; willExit closes the wall and stops listening. asked_
 * and up_ must both be set before a click or a close pays.
 */
#include "game/virarivi/wallad.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/virarivi/zyncap_rewards.hpp"

namespace lintrel {

void WallAdScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/tinymenu_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "Games and Apps");
  auto note = d.newText(&view(), {.text = "Clicking the ad will still award Zyn caps.", .fontSize = 40, .width = 680});
  note->x = 400, note->y = 520;
  addThemeButton(app(), view(),
                 {.id = "back", .label = "Back", .y = 1190, .fontSize = 50,
                  .action = [this] { app().module<Navigation>().navigate(scenes::getZynCaps); }});
}

void WallAdScene::willEnter(const eng::SceneParams&) {
  app().module<SideDrawer>().createDrawer(view());
  app().module<Analytics>().logEvent("View Wall Ad");
  asked_ = up_ = false;
  auto& ads = app().services().adNetwork();
  listener_ = ads.addListener([this](const eng::AdEvent& e) { onAdEvent(e); });
  app().timers().performWithDelay(owner(), S_showDelayMs, [this] {
    // Set before show(), so that a report made during that call already counts as asked for.
    asked_ = true;
    app().services().adNetwork().show(eng::AdKind::Wall);
  });
}

void WallAdScene::onAdEvent(const eng::AdEvent& e) {
  using Phase = eng::AdEvent::Phase;
  // An intermission ad of the same network, or a wall that never came up, pays nothing.
  if (e.kind != eng::AdKind::Wall || !asked_) return;
  // Clicks pay as often as they come while the wall is up: two clicks and the close make three
  // payments of 2, 6 caps. up_ drops before the closing payment, so a repeated Hidden pays
  // nothing.
  if (e.phase == Phase::Shown) up_ = true;
  else if (e.phase == Phase::Clicked && up_) pay();
  else if (e.phase == Phase::Hidden && up_) up_ = false, pay();
}

void WallAdScene::pay() {
  // The cooldown length comes from the settings, looked up at each payment.
  payAdReward(app(), S_capsPerEvent, &GlobalsRecord::wallAdCooldown, app().module<Virarivi>().settings().wallAdCooldown);
}

void WallAdScene::willExit() {
  // A wall still up as the screen goes (the back key) closes, and pays as a close does.
  app().services().adNetwork().hide(eng::AdKind::Wall);
  // Kept until hide() has run, so a Hidden report raised by it can still reach onAdEvent.
  app().services().adNetwork().removeListener(listener_);
  listener_ = 0;
  asked_ = up_ = false;
  // Like every drawer screen, the wall closes its drawer as it goes.
  app().module<SideDrawer>().closeDrawer(view());
}

void registerWallAdScene(eng::App& app) {
  app.scenes().registerScene(scenes::wallAd, [](eng::App& a) { return std::make_unique<WallAdScene>(a); });
}

}  // namespace lintrel
