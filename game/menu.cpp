#include "game/menu.hpp"

#include <algorithm>

#include "engine/audio/audio.hpp"
#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/native/url_opener.hpp"
#include "engine/net/url.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "engine/system/settings.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/game_network/network_settings.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/promos/news_item.hpp"
#include "game/libraries/promos/promos.hpp"
#include "game/libraries/social/social.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/store_promos.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/virarivi/newsandtips.hpp"

namespace lintrel {

namespace {

constexpr float kScreenW = eng::Display::kContentWidth, kScreenH = eng::Display::kContentHeight;

// The doors: two rows of a wide and a narrow tile, the wide one left above and right below.
constexpr float kDoorMargin = 30, kDoorGap = 20;
constexpr float kWideDoor = 430, kNarrowDoor = 290, kDoorHeight = 360;
constexpr float kUpperRowTop = 260, kLowerRowTop = kUpperRowTop + kDoorHeight + kDoorGap;
constexpr float kDoorLabelY = kDoorHeight * 0.35f;  // from the tile's centre, on its darker foot

// The login button sits above the doors at the right; the promo tiles stand along the foot.
constexpr float kLoginX = kScreenW - kDoorMargin - 150, kLoginY = 190;
// The promo tiles' titles run 145 units right of their pictures and reach up to 245 units further.
constexpr float kPromoLeftX = 10, kPromoRightX = 402, kPromoTop = 1110;

// The callout of the news opens under the title line at the right, beside this strip.
// The news callout's target: a strip along the top right, 60 high, so that the callout stands
// under the title line (a thinner strip would lift it over the title, "Lintrel Pro" most).
constexpr float kNewsAnchorLeft = 480, kNewsAnchorHeight = 60;

constexpr const char* kMenuRecordKey = "menu";
constexpr const char* kIntroMessage =
    "Before playing Challenge Modes, we recommend learning the basics in the introductory Career match. "
    "\n\nIt only takes about two minutes.";

struct Door {
  const char* label;
  const char* picture;
  bool wide;
  bool upperRow;
  std::function<void()> action;
};

std::string doorPicture(const char* name, bool pressed) {
  return std::string("assets/themes/material/") + name + (pressed ? "_over.png" : ".png");
}

// Writes the item into the menu's record of The Helper. A link is offered only where news may lead,
// checked again here since the pending item has waited in a document on the device.
void fillNewsRecord(eng::App& app, Tooltip& record, const nlohmann::json& item) {
  record.title = textOr(item, globals::newsCurrentTitle, "");
  record.text = textOr(item, globals::newsCurrentText, "");
  record.promo = newsIdText(item.value(globals::newsCurrentId, nlohmann::json()));
  record.specialLabel.reset();
  record.specialTarget = {};
  const std::string action = textOr(item, globals::newsCurrentAction, "");
  const std::string target = textOr(item, globals::newsCurrentTarget, "");
  if (!isSafeNewsLink(action, target)) return;
  if (item.contains(globals::newsCurrentLinkText)) record.specialLabel = textOr(item, globals::newsCurrentLinkText, "");
  if (action == "scene") {
    record.specialTarget = target;
    return;
  }
  app.module<Virarivi>().sceneHandoffs.newTipsLink = target;
  // The news page shows the item's title over the address it opens.
  record.specialTarget = LinkAction([&app, title = record.title] {
    NavOptions options;
    options.params = {{S_newsTitleParam, title}};
    app.module<Navigation>().navigate(S_newsAndTipsKey, options);
    return true;
  });
}

}  // namespace

MenuScene::MenuScene(eng::App& app)
    : eng::Scene(app), random_(app.seedFor(static_cast<double>(app.device().now()) * 0.4261)) {}

void MenuScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  const std::string picture =
      "assets/themes/material/menu_background" + std::to_string(random_.upTo(4)) + ".png";
  background_ = d.newImageRect(&view(), picture, kScreenW, kScreenH);
  background_->setAnchor(0, 0);
  background_->name = "menu background";

  auto anchor = d.newRect(&view(), kNewsAnchorLeft, 0, kScreenW - kNewsAnchorLeft, kNewsAnchorHeight);
  anchor->setAnchor(0, 0);
  anchor->alpha = 0;
  anchor->name = "news anchor";
  if (Tooltip* record = app().module<Helper>().record(kMenuRecordKey, 1)) record->setTarget(anchor);

  addDrawerButton(app(), view());
  const bool pro = app().module<Virarivi>().settings().buildPro;
  addTitle(app(), view(), pro ? "Lintrel Pro" : "Lintrel");
  if (!pro) addLoginButton();
  addDoors();
}

void MenuScene::addDoors() {
  auto& nav = app().module<Navigation>();
  const bool pro = app().module<Virarivi>().settings().buildPro;
  const Door doors[] = {
      {"Play Career", "red2_button", true, true, [&nav] { nav.navigate(scenes::careerHome); }},
      {"Scores", "blue2_button", false, true, [&nav] { nav.navigate(scenes::scores); }},
      pro ? Door{"Tutorial", "yellow2_button", false, false, [&nav] { nav.navigateTutorial(); }}
          : Door{"Store", "yellow2_button", false, false, [&nav] { nav.navigateRewardStore(); }},
      {"Challenge Modes", "green4_button", true, false, [this] { openChallengeModes(); }},
  };
  for (const Door& door : doors) {
    eng::ButtonOptions o;
    o.id = door.label;
    o.defaultFile = doorPicture(door.picture, false);
    o.overFile = doorPicture(door.picture, true);
    o.width = door.wide ? kWideDoor : kNarrowDoor;
    o.height = kDoorHeight;
    o.label = door.label;
    o.font = eng::FontFace::Display;
    o.fontSize = door.wide ? 46 : 42;
    o.labelColorDefault = {255, 255, 255, 255};
    o.labelColorOver = {220, 226, 232, 255};
    o.labelYOffset = kDoorLabelY;
    o.onRelease = [action = door.action](eng::ButtonEvent&) { return action(), true; };
    auto button = eng::Button::create(app(), &view(), o);
    // Wide on the left above, on the right below.
    bool left = door.wide == door.upperRow;
    float leftEdge = left ? kDoorMargin : kScreenW - kDoorMargin - o.width;
    button->x = leftEdge + o.width / 2;
    button->y = (door.upperRow ? kUpperRowTop : kLowerRowTop) + kDoorHeight / 2;
    doors_.push_back(button);
  }
}

eng::Button* MenuScene::door(const std::string& label) const {
  auto it = std::find_if(doors_.begin(), doors_.end(), [&](const auto& b) { return b->id() == label; });
  return it == doors_.end() ? nullptr : it->get();
}

void MenuScene::addLoginButton() {
  eng::ButtonOptions o;
  o.id = "social login";
  o.defaultFile = app().module<Theme>()["fb_login"];
  // Our picture carries the network's mark only; the words stand beside it.
  o.label = "Log In";
  o.font = eng::FontFace::Display;
  o.fontSize = 36;
  o.labelXOffset = 25;
  o.labelColorDefault = {150, 200, 255, 255};
  o.labelColorOver = {255, 255, 255, 255};
  o.onRelease = [this](eng::ButtonEvent&) {
    startSocialLogin();
    return true;
  };
  loginButton_ = eng::Button::create(app(), &view(), o);
  loginButton_->x = kLoginX, loginButton_->y = kLoginY;
  showLoginButton(false);  // will-enter decides
}

void MenuScene::showLoginButton(bool shown) {
  if (!loginButton_) return;
  loginButton_->visible = shown;
  loginButton_->setEnabled(shown);
}

void MenuScene::willEnter(const eng::SceneParams&) {
  app().module<Promos>().initPromos();
  applyBannerRule();
  app().module<SideDrawer>().createDrawer(view());
  startMusic();
  app().timers().performWithDelay(owner(), S_newsTakeDelayMs, [this] { takeNews(); });
  if (!app().module<Virarivi>().settings().buildPro) applyLoginRule();
  rebuildPromoTiles();
  // A recommendation left open on the last visit stays in front of everything.
  if (confirmIntroDialogGroup_) confirmIntroDialogGroup_->toFront();
}

void MenuScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  hideAds(app());
  app().audio().stop(app().module<Sounds>().lobbyChannel);
  showLoginButton(false);
  if (promoTiles_) promoTiles_->removeSelf();
  promoTiles_.reset();
  // The news delays of this visit went with the scene's owner.
}

void MenuScene::applyBannerRule() {
  auto& handoffs = app().module<Virarivi>().sceneHandoffs;
  // The first visit after a start or a resume asks for no banner.
  if (!handoffs.bannerThisSession) {
    handoffs.bannerThisSession = true;
    return;
  }
  std::string unit = networkSetting(app(), "menuBannerUnitId");
  showMainBannerAd(app(), unit.empty() ? std::nullopt : std::optional<std::string>(unit));
}

void MenuScene::startMusic() {
  auto& audio = app().audio();
  auto& sounds = app().module<Sounds>();
  // From the beginning on every visit.
  if (audio.isChannelActive(defaultLobbyChannel)) audio.stop(defaultLobbyChannel);
  int channel = defaultLobbyChannel;
  sounds.play(channel, sounds.lobbyLoopSound, -1, S_musicFadeInMs);
  sounds.lobbyChannel = channel;
}

void MenuScene::applyLoginRule() {
  auto& social = app().module<Social>();
  if (social.hasValidLogin()) {
    showLoginButton(false);
    return;
  }
  social.forgetLogin();
  showLoginButton(true);
}

// The social network's login sheet; a successful login hides the button. A refused or cancelled
// one leaves it, so the player can try again.
void MenuScene::startSocialLogin() {
  app().module<Social>().facebookLogin([this] { showLoginButton(false); });
}

void MenuScene::rebuildPromoTiles() {
  if (promoTiles_) promoTiles_->removeSelf();
  promoTiles_ = app().display().newGroup(&view());
  promoTiles_->name = "promo tiles";
  auto& promos = app().module<StorePromos>();
  const StorePromo& first = promos.getStorePromo(*promoTiles_, kPromoLeftX, kPromoTop);
  promos.getStorePromo(*promoTiles_, kPromoRightX, kPromoTop, &first);
}

void MenuScene::takeNews() {
  std::optional<nlohmann::json> item = app().module<Promos>().getCurrentNews();
  if (!item) return;
  auto& helper = app().module<Helper>();
  Tooltip* record = helper.record(kMenuRecordKey, 1);
  if (!record) return;
  fillNewsRecord(app(), *record, *item);
  app().module<Analytics>().logEvent("News promo " + *record->promo + " seen");
  app().timers().performWithDelay(owner(), S_newsCalloutDelayMs, [this] {
    auto& h = app().module<Helper>();
    if (Tooltip* r = h.record(kMenuRecordKey, 1)) h.openCallout(*r);
  });
}

void MenuScene::openChallengeModes() {
  if (!app().module<Virarivi>().globals().playedIntro) {
    confirmMultiplayerIntro();
    return;
  }
  app().module<Navigation>().navigate(scenes::modes);
}

void MenuScene::confirmMultiplayerIntro() {
  if (confirmIntroDialogGroup_) {
    confirmIntroDialogGroup_->visible = true;
    confirmIntroDialogGroup_->toFront();
    return;
  }
  auto& d = app().display();
  confirmIntroDialogGroup_ = d.newGroup(&view());
  confirmIntroDialogGroup_->name = "intro recommendation";
  auto backdrop = d.newImageRect(confirmIntroDialogGroup_.get(), app().module<Theme>()["game_modal"], kScreenW, kScreenH);
  backdrop->setAnchor(0, 0);
  // Nothing under the dialog reacts while it shows.
  backdrop->addTouchListener([](eng::TouchEvent&) { return true; });

  eng::TextOptions t;
  t.text = kIntroMessage;
  t.x = kScreenW / 2, t.y = 520;
  t.fontSize = 38;
  t.width = 620;
  t.align = eng::TextAlign::Center;
  auto message = d.newText(confirmIntroDialogGroup_.get(), t);
  message->name = "intro message";

  addThemeButton(app(), *confirmIntroDialogGroup_, {.id = "Play Intro", .label = "Play Intro", .y = 780, .action = [this] {
    closeIntroDialog();
    app().module<Navigation>().navigate(scenes::careerHome);
  }});
  addThemeButton(app(), *confirmIntroDialogGroup_, {.id = "Skip", .label = "Skip", .y = 900, .action = [this] {
    auto& lib = app().module<Virarivi>();
    GlobalsRecord g = lib.globals();
    if (!g.playedIntro) {
      g.playedIntro = true;
      lib.saveGlobals(g);
    }
    closeIntroDialog();
    app().module<Navigation>().navigate(scenes::modes);
  }});
}

void MenuScene::closeIntroDialog() {
  if (!confirmIntroDialogGroup_) return;
  confirmIntroDialogGroup_->visible = false;
  confirmIntroDialogGroup_->removeSelf();
  confirmIntroDialogGroup_.reset();
}

void registerMenuScene(eng::App& app) {
  app.scenes().registerScene(scenes::menu, [](eng::App& a) { return std::make_unique<MenuScene>(a); });
}

}  // namespace lintrel
