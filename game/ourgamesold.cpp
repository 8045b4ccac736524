/*
 * Promotes one game with a picture button and a description, both of which lead to openStorePage.
 * The fixed parts are built once in create, while the drawer, the banner and the group of promo
 * tiles are set up in willEnter and taken down in willExit. The store address is worked out at the
 * moment of the tap from the device settings.
 */
#include "game/ourgamesold.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/native/url_opener.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/settings.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/ourgames/ourgames_entry.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/store_promos.hpp"

namespace lintrel {

namespace {
constexpr float kGameSize = 240, kGameLeft = 40, kGameTop = 170;
// The text starts at 40 + 240 + 30 = 310 and is 800 - 310 - 40 = 450 wide, so the right margin
// equals the left one.
constexpr float kDescriptionLeft = kGameLeft + kGameSize + 30, kDescriptionWidth = 800 - kDescriptionLeft - 40;
constexpr const char* kDescription =
    "Voltrane is a fast puzzle of falling colours and chain reactions. Charge the grid, trigger the surge and race "
    "the clock for the top of the leaderboards.";
}  // namespace

void OurGamesOldScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/smallmenu_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "Our Games");

  eng::ButtonOptions o;
  o.id = "voltrane";
  o.defaultFile = o.overFile = "assets/themes/material/our_games_qdw.png";
  o.width = o.height = kGameSize;
  o.label = "Voltrane";
  o.font = eng::FontFace::SystemBold;
  o.fontSize = 30;
  // Half the picture plus 26 moves the label 146 down from the centre, which puts it below the
  // picture.
  o.labelYOffset = kGameSize / 2 + 26;
  o.labelColorOver = {180, 230, 220, 255};
  o.onRelease = [this](eng::ButtonEvent&) {
    openStorePage();
    return true;
  };
  game_ = eng::Button::create(app(), &view(), o);
  // The button is placed by its centre, here 160, 290.
  game_->x = kGameLeft + kGameSize / 2, game_->y = kGameTop + kGameSize / 2;

  description_ = d.newText(&view(), {.text = kDescription,
                                     .x = kDescriptionLeft,
                                     .y = kGameTop + 6,
                                     .fontSize = 30,
                                     .align = eng::TextAlign::Left,
                                     .width = kDescriptionWidth});
  description_->setAnchor(0, 0);
  // One store window per touch: the touch is held from its start and acts when the finger lifts.
  description_->addTouchListener([this](eng::TouchEvent& ev) {
    if (ev.phase == eng::TouchPhase::Ended) openStorePage();
    return true;
  });

  auto more = d.newText(&view(), {.text = "Check out other games and apps developed by Brenvoss Games.",
                                  .x = eng::Display::kContentWidth / 2,
                                  .y = kGameTop + kGameSize + 110,
                                  .fontSize = 30,
                                  .width = 700});
  // Anchored at its top centre, so the text grows downwards from y 520 however many rows it takes.
  more->setAnchor(0.5f, 0);
}

void OurGamesOldScene::willEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("Our Games");
  app().module<SideDrawer>().createDrawer(view());
  const std::string adUnit = app().module<eng::Settings>().get(kOurGamesOldAdUnitSetting);
  // An empty setting is passed on as no ad unit, not as a unit with an empty name.
  showMainBannerAd(app(), adUnit.empty() ? std::nullopt : std::optional<std::string>(adUnit));
  // A group of its own lets willExit remove both tiles together and leave what create built in
  // place.
  tiles_ = app().display().newGroup(&view());
  tiles_->name = "promo tiles";
  auto& promos = app().module<StorePromos>();
  // The second call is given the first promo, so it has to come after it. The tiles stand side by
  // side at x 25 and 425.
  const StorePromo& first = promos.getStorePromo(*tiles_, 25, 1110);
  promos.getStorePromo(*tiles_, 425, 1110, &first);
}

// Undoes what willEnter set up. After the reset, tiles() gives null until the next visit.
void OurGamesOldScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  hideAds(app());
  if (tiles_) tiles_->removeSelf();
  tiles_.reset();
}

// Fills only the two store fields of an otherwise default entry, so the address comes from the
// same ourGamesStoreUrl that the list of games uses.
void OurGamesOldScene::openStorePage() {
  app().module<Analytics>().logEvent("Opening Voltrane");
  auto& lib = app().module<Virarivi>();
  auto& settings = app().module<eng::Settings>();
  OurGamesEntry voltrane;
  voltrane.appStoreId = settings.get(kVoltraneAppStoreIdSetting);
  // Only the package has a fallback named here; the App Store id is taken as the settings give it.
  voltrane.playPackageName = settings.get(kVoltranePackageSetting, kVoltraneDefaultPackage);
  const std::string url = ourGamesStoreUrl(voltrane, lib.deviceIsAndroid(), lib.deviceIsKindle());
  if (url.empty()) {
    app().log().info("no store page of the promoted game is configured for this device");
    return;
  }
  app().module<eng::UrlOpener>().open(url);
}

void registerOurGamesOldScene(eng::App& app) {
  app.scenes().registerScene("ourgamesold", [](eng::App& a) { return std::make_unique<OurGamesOldScene>(a); });
}

}  // namespace lintrel
