/*
 * Builds a screen with two ways to earn Zyn caps by advertising and a link to the store. create
 * lays out both offers through addOffer and keeps the buttons and lines that change later. On each
 * entry willEnter passes them to refreshOffer, which opens or closes an offer by the cooldown mark
 * kept for it in the globals. create must therefore have run first, as the refresh dereferences
 * what it stored. Leaving for an advert goes through navigation, while learnMore first leaves
 * hand-offs for the store.
 */
#include "game/virarivi/getzyncaps.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"
#include "game/virarivi/zyncap_rewards.hpp"

namespace lintrel {

namespace {
constexpr float kOfferX = 180, kTextLeft = 350, kTextWidth = 420, kVideoY = 330, kWallY = 650;
constexpr float kPanelY = 915, kLearnMoreY = 1065, kBackY = 1190;
const eng::Color kGreen{110, 235, 120, 255}, kInk{0, 0, 0, 255}, kPink{214, 40, 130, 255};
// Prefix of the offers' pictures: addOffer appends the name and ".png", or "_over.png" for the
// pressed look, so "video_offer" needs both files.
const std::string kOffers = "assets/themes/material/getzyncaps/";
}  // namespace

void GetZynCapsScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto background = d.newImageRect(&view(), "assets/themes/material/fullmenu_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "Get Zyn Caps");

  Offer video = addOffer(kVideoY, "video_offer", "Video Ads", "Watch a video ad from one of our partners.",
                         "Awards up to 15", scenes::videoAd);
  video_ = video.button, videoLine_ = video.availability;
  Offer wall = addOffer(kWallY, "wall_offer", "Recommendations",
                        "Check out other recommended games and apps from our partners.", "Awards   2", scenes::wallAd);
  // The award line is kept for the wall only, because only that one also takes taps.
  wall_ = wall.button, wallLine_ = wall.availability, wallAwards_ = wall.awards;
  // The wall's award line is a second way in, closed while the wall cools down.
  wallAwards_->addTapListener([this](eng::TapEvent&) {
    // Asks the button instead of the cooldown, so the line and the button open and close together.
    // The tap returns true either way.
    if (wall_->isEnabled()) app().module<Navigation>().navigate(scenes::wallAd);
    return true;
  });

  // A light card under the two notes, so that the black and pink lines read on the dark picture.
  auto card = d.newRoundedRect(&view(), 400, kPanelY, 720, 190, 24);
  card->setFillColor({246, 244, 238, 235});
  // Created after the card, so that it is drawn over it.
  auto low = d.newText(&view(), {.text = "Running low on Zyn caps? Here are some easy ways to earn a few more.",
                                 .fontSize = 33, .color = kInk, .width = 660});
  low->x = 400, low->y = kPanelY - 38;
  auto store = d.newText(&view(), {.text = "Zyn caps can also be purchased at the Extras Store.", .fontSize = 30,
                                   .color = kPink, .width = 660});
  store->x = 400, store->y = kPanelY + 50;

  addThemeButton(app(), view(),
                 {.id = "learnmore", .label = "Learn More", .y = kLearnMoreY, .width = 340, .height = 75,
                  .fontSize = 40, .action = [this] { learnMore(); }});
  addThemeButton(app(), view(),
                 {.id = "back", .label = "Back", .y = kBackY, .fontSize = 50,
                  .action = [this] { app().module<Navigation>().navigate(scenes::careerHome); }});
}

// Places one offer around y, the button's centre, and returns the parts that the caller may need
// later. Each text below the pitch is placed from the one above it.
GetZynCapsScene::Offer GetZynCapsScene::addOffer(float y, const char* picture, const char* label, const char* pitch,
                                                 const char* awards, const char* target) {
  auto& d = app().display();
  Offer offer;
  // The release handler captures this string by value, so it does not depend on the caller's
  // pointer after addOffer returns.
  std::string key = target;
  // "Video Ads" has 9 characters and gets size 30; "Recommendations" has 15, above the limit of
  // 12, and gets 26.
  offer.button = eng::Button::create(app(), &view(),
                                     {.id = picture,
                                      .defaultFile = kOffers + picture + ".png",
                                      .overFile = kOffers + picture + "_over.png",
                                      .width = 300,
                                      .height = 258,
                                      .label = label,
                                      .font = eng::FontFace::SystemBold,
                                      // The longer label takes a smaller size to stay on the button.
                                      .fontSize = std::string(label).size() > 12 ? 26.f : 30.f,
                                      .labelYOffset = 80,
                                      .onRelease = [this, key](eng::ButtonEvent&) {
                                        app().module<Navigation>().navigate(key);
                                        return true;
                                      }});
  offer.button->x = kOfferX, offer.button->y = y;

  auto text = d.newText(&view(), {.text = pitch, .fontSize = 30, .align = eng::TextAlign::Left, .width = kTextWidth});
  // Anchored at its top left, the pitch grows downwards when it wraps.
  text->setAnchor(0, 0);
  text->x = kTextLeft, text->y = y - 120;
  offer.awards = d.newText(&view(), {.text = awards, .fontSize = 30, .color = kGreen, .align = eng::TextAlign::Left});
  offer.awards->setAnchor(0, 0.5f);
  // Uses the measured height, so a longer pitch pushes the lines down. For the video offer the
  // pitch starts at 210; if it were 70 high, the awards would stand at 314 and the availability at
  // 364.
  offer.awards->x = kTextLeft, offer.awards->y = text->y + text->height() + 34;
  auto cap = d.newImageRect(&view(), app().module<Theme>()["zyncap"], 40, 40);
  // Follows the measured width of the award text. The picture is 40 wide and placed by its centre,
  // so 28 leaves a gap of 8.
  cap->x = kTextLeft + offer.awards->width() + 28, cap->y = offer.awards->y;
  offer.availability =
      d.newText(&view(), {.text = "Available: ", .fontSize = 30, .color = kGreen, .align = eng::TextAlign::Left});
  // The left edge stays fixed when refreshOffer puts in a text of another length.
  offer.availability->setAnchor(0, 0.5f);
  offer.availability->x = kTextLeft, offer.availability->y = offer.awards->y + 50;
  return offer;
}

void GetZynCapsScene::willEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("Get Zyn Caps");
  app().module<SideDrawer>().createDrawer(view());
  // The pointer to member picks which cooldown is read, so one method serves both offers.
  refreshOffer(*video_, *videoLine_, &GlobalsRecord::videoAdCooldown);
  refreshOffer(*wall_, *wallLine_, &GlobalsRecord::wallAdCooldown);
}

void GetZynCapsScene::refreshOffer(eng::Button& button, eng::Text& line, CooldownMark cooldown) {
  const std::int64_t remaining = secondsUntilOpen(app(), cooldown);
  // Zero or a negative remainder means open; with one second left the offer is still closed.
  // Button and line use the same reading and cannot disagree.
  setPagingEnabled(button, remaining < 1, S_disabledAlpha);
  line.setText(availabilityText(remaining));
}

void GetZynCapsScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  hideAds(app());
}

void GetZynCapsScene::learnMore() {
  app().module<Analytics>().logEvent("Learn More About Buying Zyn Caps");
  auto& handoffs = app().module<Virarivi>().sceneHandoffs;
  // The hand-offs are written before navigating, so they are in place by the time the store is
  // entered. The last one names this screen as the place to return to.
  handoffs.showDetailsFromQuickPlay = globals::buyZynCaps;
  handoffs.showCategoryFromQuickPlay = "boosts";
  handoffs.returnToQuickPlay = scenes::getZynCaps;
  app().module<Navigation>().navigate(scenes::rewardStoreHome);
}

void registerGetZynCapsScene(eng::App& app) {
  app.scenes().registerScene(scenes::getZynCaps, [](eng::App& a) { return std::make_unique<GetZynCapsScene>(a); });
}

}  // namespace lintrel
