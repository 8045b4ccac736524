/*
 * Runs two scenes from one class, one that opens a Facebook request dialog and one that only logs
 * in, told apart by their Variant. Entering the scene either opens the dialog or goes to
 * startLogin, which animates a waiting text and sends the login request after a delay. Both
 * answers arrive in onSocialEvent, which stores the login, shows the error or the Continue button,
 * or navigates to the menu. loginUnderWay_ is held from startLogin until an answer, so that only
 * one login runs at a time.
 */
#include "game/virarivi/multiplayer/facebook.hpp"

#include <array>

#include "engine/core/app.hpp"
#include "engine/core/owned_event.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/services.hpp"
#include "engine/services/social_network.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
constexpr float kMidX = eng::Display::kContentWidth / 2, kMidY = eng::Display::kContentHeight / 2;
constexpr std::int64_t kWaitingStepMs = 500;
// Five steps of 500 ms: the bare text stays for two of them before the dots begin again.
constexpr std::array<const char*, 5> kWaitingSteps{"One Moment.  ", "One Moment.. ", "One Moment...", "One Moment   ",
                                                    "One Moment   "};
constexpr const char* kLoginError = "Unable to log into your Facebook account. Please try again.";
constexpr const char* kFooter =
    "We will never post to your Timeline or contact friends without asking for your confirmation first.";
}  // namespace

// The number is the wait in milliseconds before the login request is sent. The flag picks the path
// that asks for no extra permission and goes to the menu by itself.
const SocialShareScene::Variant SocialShareScene::kShare{"Share Lintrel", 4000, false};
const SocialShareScene::Variant SocialShareScene::kLoginOnly{"Log in with Facebook", 2000, true};

SocialShareScene::SocialShareScene(eng::App& app, const Variant& variant)
    : eng::Scene(app), variant_(variant), timers_(app.newOwner()) {}

// The timer callbacks capture this, so none may be left to run once the scene is destroyed.
SocialShareScene::~SocialShareScene() { app().cancelOwner(timers_); }

void SocialShareScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  d.newImageRect(&view(), "assets/themes/material/smallmenu_background.png", eng::Display::kContentWidth,
                 eng::Display::kContentHeight)
      ->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), variant_.title);

  waiting_ = d.newText(&view(), {.text = "One Moment", .x = kMidX, .y = kMidY - 200, .fontSize = 50});
  error_ = d.newText(&view(), {.text = kLoginError, .x = kMidX, .y = kMidY + 130, .fontSize = 30,
                               .color = {230, 40, 40, 255}, .width = 680});
  // Anchored at its top edge, so wrapped lines grow downwards; the footer is anchored at its
  // bottom and grows upwards.
  error_->setAnchor(0.5f, 0);
  error_->visible = false;
  continue_ = addThemeButton(app(), view(), {.id = "continue", .label = "Continue", .x = kMidX, .y = kMidY,
                                             .fontSize = 50,
                                             .action = [&a = app()] { a.module<Navigation>().navigate("menu"); }});
  // Shown only after a successful login in the sharing variant.
  continue_->visible = false;
  continue_->setEnabled(false);
  auto footer = d.newText(&view(), {.text = kFooter, .x = kMidX, .y = eng::Display::kContentHeight - 60,
                                    .fontSize = 40, .width = 720});
  footer->setAnchor(0.5f, 1);
}

void SocialShareScene::willEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("Play with Facebook");
  app().module<SideDrawer>().createDrawer(view());
  auto& social = app().module<Social>();
  // The login-only variant asks again even when a valid login is stored.
  if (variant_.loginOnly) return startLogin();
  if (!social.hasValidLogin()) {
    // No expired token stays stored once this screen has been entered.
    social.forgetLogin();
    return startLogin();
  }
  app().services().socialNetwork().showDialog(
      "apprequests", kRequestTitle, kRequestMessage,
      eng::whileOwned(app(), lifetime(), [this](const eng::SocialEvent& e) { onSocialEvent(e); }));
}

void SocialShareScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  // The scene can be entered again without create running, so the button must not carry over from
  // the last visit.
  continue_->visible = false;
  continue_->setEnabled(false);
}

// Shows the waiting text and sends the request once the variant's delay has passed. Coming back
// while a login is pending changes nothing, as its answer will still arrive.
void SocialShareScene::startLogin() {
  if (loginUnderWay_) return;
  loginUnderWay_ = true;
  // Marks the time during which a login-only request is open; onSocialEvent clears it on success
  // and on failure.
  if (variant_.loginOnly) app().module<Virarivi>().sceneHandoffs.facebookLoginOnly = true;
  // A new try: the failure of the last one no longer stands.
  error_->visible = false;
  waiting_->visible = true;
  // A failed login leaves the animation running, so a new try must not start a second timer on the
  // same text.
  if (!animation_) {
    step_ = 0;
    animation_ = app().timers().performWithDelay(timers_, kWaitingStepMs, [this] {
      waiting_->setText(kWaitingSteps[static_cast<std::size_t>(step_)]);
      // Wraps at the end of the table: step 4 gives (4 + 1) % 5 = 0.
      step_ = (step_ + 1) % static_cast<int>(kWaitingSteps.size());
    }, eng::Timers::kForever);
  }
  app().timers().performWithDelay(timers_, variant_.loginDelayMs, [this] {
    eng::SocialLoginRequest request{app().module<Virarivi>().serviceSettings().facebookAppId, {}, ""};
    // Only the sharing variant asks for the friends permission.
    if (!variant_.loginOnly) request.permissions = {"user_friends"};
    app().services().socialNetwork().login(
        request, eng::whileOwned(app(), lifetime(), [this](const eng::SocialEvent& e) { onSocialEvent(e); }));
  });
}

// Can be called when nothing is running. Setting the id to 0 lets the next startLogin begin the
// animation again.
void SocialShareScene::stopWaiting() {
  if (animation_) app().timers().cancel(animation_);
  animation_ = 0;
  waiting_->visible = false;
}

void SocialShareScene::onSocialEvent(const eng::SocialEvent& e) {
  auto& push = app().module<PushFacade>().pushService();
  auto& analytics = app().module<Analytics>();
  switch (e.type) {
    case eng::SocialEvent::Type::Login:
      // Whatever the answer, this login is over: a later visit may start another.
      loginUnderWay_ = false;
      // A login event in another phase counts as a failure: the error shows and the player stays
      // on this screen.
      if (e.phase != eng::SocialEvent::Phase::Login) {
        if (variant_.loginOnly) app().module<Virarivi>().sceneHandoffs.facebookLoginOnly = false;
        error_->visible = true;
        return;
      }
      // Stored before the variants part, so both keep the token and its expiry.
      app().module<Social>().storeLogin(e.token, e.expiration, false);
      if (variant_.loginOnly) {
        app().module<Virarivi>().sceneHandoffs.facebookLoginOnly = false;
        app().module<Navigation>().navigate("menu");
        stopWaiting();
        push.setTag(tags::facebookLogin, "true");
        analytics.logEvent("Facebook Login");
        return;
      }
      // The dialog is not opened from here. Continue leads to the menu, and a later entry with the
      // stored login still valid opens it.
      continue_->visible = true;
      continue_->setEnabled(true);
      return;
    case eng::SocialEvent::Type::Request:
      return;
    case eng::SocialEvent::Type::Dialog:
      app().module<Navigation>().navigate("menu");
      hideAds(app());
      loginUnderWay_ = false;
      stopWaiting();
      push.setTag(tags::sharedFacebook, "true");
      analytics.logEvent("Shared on Facebook");
      return;
  }
}

// Both keys build the same class, so a change to its behaviour reaches both scenes unless it tests
// the Variant.
void registerSocialShareScenes(eng::App& app) {
  app.scenes().registerScene(SocialShareScene::kShareKey, [](eng::App& a) {
    return std::make_unique<SocialShareScene>(a, SocialShareScene::kShare);
  });
  app.scenes().registerScene(SocialShareScene::kLoginOnlyKey, [](eng::App& a) {
    return std::make_unique<SocialShareScene>(a, SocialShareScene::kLoginOnly);
  });
}

}  // namespace lintrel
