/*
 * Asks the player to log in to the social network and then opens its request dialog. Entering the
 * screen refreshes the profile header and decides between two paths: with a valid stored login the
 * prompt is hidden and the login starts at once, otherwise the prompt waits for a tap. Both paths
 * meet in the same login call, and the answers to the login and to the dialog come back through
 * one event handler. That handler brings the prompt back, with an error line, when the login
 * fails.
 */
#include "game/tips.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/core/owned_event.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/services.hpp"
#include "engine/services/social_network.hpp"
#include "engine/system/settings.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/career_header.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/virarivi/multiplayer/facebook.hpp"

namespace lintrel {

namespace {
constexpr float kMidX = eng::Display::kContentWidth / 2;
// The login tile stands clear of the failure line above it.
constexpr float kLoginSide = 200, kLoginY = 640;
}  // namespace

TipsScene::~TipsScene() = default;

void TipsScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto& theme = app().module<Theme>();
  app().module<Analytics>().logEvent("Play with Facebook");
  // The header is placed here without profile data; refreshProfile fills it on each entry.
  header_ = CareerHeader::add(app(), view());
  addNavButton(app(), view(), {.pane = {.backTarget = std::string("virarivi.virariviplaytype")}});

  // The question, the failure line and the button share this group, so a single visible flag hides
  // or shows them together.
  prompt_ = d.newGroup(&view());
  prompt_->name = "login prompt";
  auto ask = d.newText(prompt_.get(), {.text = "Inviting Facebook friends to a game requires logging in to your "
                                               "Facebook account.",
                                       .x = kMidX, .y = 300, .fontSize = 36, .width = 680});
  ask->setAnchor(0.5f, 0);
  failure_ = d.newText(prompt_.get(), {.text = "Unable to log into your Facebook account. Please try again.",
                                       .x = kMidX, .y = 440, .fontSize = 30, .color = {230, 40, 40, 255},
                                       .width = 680});
  failure_->setAnchor(0.5f, 0);
  // Stays hidden until onSocialEvent reports a login that did not succeed.
  failure_->visible = false;
  eng::ButtonOptions o;
  o.id = "log in";
  o.defaultFile = theme["menu_play_with_friends"];
  o.overFile = theme["menu_play_with_friends_over"];
  // The picture is a square tile with the share mark in its middle: the words go under the mark, inside
  // the tile, as on the other icon tiles, so nothing is stretched over them.
  o.width = kLoginSide, o.height = kLoginSide;
  o.label = "Log In";
  o.font = eng::FontFace::SystemBold;
  o.fontSize = 34;
  // 200 * 0.28 puts the label 56 units below the tile's middle, short of the lower edge at 100.
  o.labelYOffset = kLoginSide * 0.28f;
  o.labelColorOver = {0, 0, 0, 255};
  o.onRelease = [this](eng::ButtonEvent&) {
    startLogin();
    return true;
  };
  eng::Button::create(app(), prompt_.get(), o)->setPosition(kMidX, kLoginY);

  auto footer = d.newText(&view(), {.text = "We will never post to your Timeline or contact friends without asking "
                                            "for your confirmation first.",
                                    .x = kMidX, .y = 1100, .fontSize = 30, .width = 560});
  // Anchored at its bottom edge, so extra lines grow upward from y = 1100. It belongs to the view
  // and not to the prompt, and stays on show when the prompt is hidden.
  footer->setAnchor(0.5f, 1);
}

void TipsScene::willEnter(const eng::SceneParams&) {
  refreshProfile();
  auto& lib = app().module<Virarivi>();
  if (!lib.deviceIsAndroid()) {
    // An empty setting is turned into nullopt, so the banner call gets either a real unit name or
    // none at all.
    const std::string unit = app().module<eng::Settings>().get(kAdUnitSetting);
    showMainBannerAd(app(), unit.empty() ? std::nullopt : std::optional<std::string>(unit));
  }
  // Decided again on every entry: an expired login counts as none, also after a visit that hid the prompt.
  if (app().module<Social>().hasValidLogin()) {
    prompt_->visible = false;
    startLogin();
  } else {
    prompt_->visible = true;
  }
}

void TipsScene::refreshProfile() {
  auto profile = app().module<Virarivi>().getCurrentProfile();
  header_.show(app(), view(), profile.get(), "Facebook Friends");
}

void TipsScene::startLogin() {
  // The app id comes from the settings, with kDefaultAppId as the fallback. The login asks for the
  // "user_friends" permission.
  eng::SocialLoginRequest request{app().module<eng::Settings>().get(kAppIdSetting, kDefaultAppId), {"user_friends"}, ""};
  // The answer can arrive late and the callback uses this scene, so it is tied to the scene's
  // lifetime.
  app().services().socialNetwork().login(
      request, eng::whileOwned(app(), lifetime(), [this](const eng::SocialEvent& e) { onSocialEvent(e); }));
}

void TipsScene::onSocialEvent(const eng::SocialEvent& e) {
  switch (e.type) {
    case eng::SocialEvent::Type::Login:
      // A Login event can also carry another phase, which counts as a failure. Showing the prompt
      // matters after an automatic login, where willEnter had hidden it.
      if (e.phase != eng::SocialEvent::Phase::Login) {
        prompt_->visible = true;
        failure_->visible = true;
        return;
      }
      // Stored before the dialog opens, so the login is kept whatever the player does there.
      // willEnter looks for it on the next visit.
      app().module<Social>().storeLogin(e.token, e.expiration, false);
      app().services().socialNetwork().showDialog(
          "apprequests", SocialShareScene::kRequestTitle, SocialShareScene::kRequestMessage,
          eng::whileOwned(app(), lifetime(), [this](const eng::SocialEvent& answer) { onSocialEvent(answer); }));
      return;
    case eng::SocialEvent::Type::Request:
      // Its answer is only read; nothing on the screen changes.
      if (!e.isError) app().log().debug("### social request answered");
      return;
    case eng::SocialEvent::Type::Dialog:
      // Takes down the banner that willEnter may have put up.
      hideAds(app());
      return;
  }
}

void registerTipsScene(eng::App& app) {
  app.scenes().registerScene(TipsScene::kKey, [](eng::App& a) { return std::make_unique<TipsScene>(a); });
}

}  // namespace lintrel
