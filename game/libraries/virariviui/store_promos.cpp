/*
 * Builds the list of promo tiles for the running edition, draws randomly chosen ones into a
 * screen's group and runs a tile's action when it is tapped. The list is filled on first use and
 * then kept, so indexes and references into it stay valid for the touch listeners and for a
 * caller's `exclude`. Drawing a tile also records the current scene in its list entry; a store
 * offer's handler reads that back at tap time, hands it over with the product to show, and then
 * navigates.
 */
#include "game/libraries/virariviui/store_promos.hpp"

#include <cmath>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

namespace {
constexpr float kPictureSize = 120;
// Text starts 25 units past the 120-unit picture, and its column ends 375 units from the tile's
// left edge (145 + 230).
constexpr float kTextLeft = 145, kTextWidth = 230;
constexpr float kTitleSize = 35;
const std::vector<std::int64_t> kFadeDelays{300, 500, 700};
}  // namespace

StorePromos::StorePromos(eng::App& app)
    : app_(app), owner_(app.newOwner()), random_(app.seedFor(static_cast<double>(app.device().now()) * 0.7919)) {}

// The edition is read only when the list is first filled, so a later change of buildPro does not
// alter the tiles.
const std::vector<StorePromo>& StorePromos::storePromos() {
  if (promos_.empty()) build();
  return promos_;
}

void StorePromos::goTo(const char* scene) { app_.module<Navigation>().navigate(scene); }

// `tile` must be the offer's own position in promos_, because the scene to return to is read from
// there. Runs before the navigation, so the handoffs are set by the time the store scene is asked
// for.
void StorePromos::setStoreDeepLink(const char* globalsKey, std::size_t tile) {
  auto& handoffs = app_.module<Virarivi>().sceneHandoffs;
  handoffs.showDetailsFromQuickPlay = globalsKey;
  handoffs.showCategoryFromQuickPlay = "boosts";
  handoffs.returnToQuickPlay = promos_[tile].returnDest;
}

// Captions within an edition must differ, since getStorePromo tells tiles apart by them alone.
void StorePromos::build() {
  auto log = [this](const char* event) { app_.module<Analytics>().logEvent(event); };
  auto ourGames = [this, log] {
    log("Kestrane Deal");
    goTo(scenes::ourgames);
    return true;
  };
  const std::string otherGames = "Play our other puzzle games.";
  if (app_.module<Virarivi>().settings().buildPro) {
    promos_ = {
        {"More Power", "Use Zyn caps to purchase bonuses.", "assets/previews/zyncaps50_small.png",
         [this] { return goTo(scenes::useZynCaps), true; }, ""},
        {"Play More", "Play fun and unique challenge modes.", "assets/previews/qp_subscription_small.png",
         [this] { return goTo(scenes::modes), true; }, ""},
        {"Rewards", "Take a chance to win rewards.", "assets/previews/twox_boost_small.png",
         [this] { return goTo(scenes::slots), true; }, ""},
        {"Kestrane", otherGames, "assets/previews/krane_small.png", ourGames, ""},
    };
    return;
  }
  // A store offer: the store opens on the product, and closing its details comes back here.
  auto storeDeal = [this, log](const char* event, const char* globalsKey, std::size_t tile) {
    // The handler keeps the two pointers, not copies of their text, so both must point to
    // constants that outlive the tiles. The `tile` passed in has to follow the order of the list
    // below: 0 for the caps, 1 for the boost.
    return [this, log, event, globalsKey, tile] {
      log(event);
      setStoreDeepLink(globalsKey, tile);
      goTo(scenes::rewardStoreHome);
      return true;
    };
  };
  promos_ = {
      {"More Power", "50 Career Mode Zyn caps.", "assets/previews/zyncaps50_small.png",
       storeDeal("Zyn Caps Deal", globals::buyZynCaps, 0), ""},
      {"Level Faster", "One week double experience boost.", "assets/previews/twox_boost_small.png",
       storeDeal("2X Boost Deal", globals::buyTwoXBoost, 1), ""},
      {"Kestrane", otherGames, "assets/previews/krane_small.png", ourGames, ""},
  };
}

const StorePromo& StorePromos::getStorePromo(eng::Group& group, float x, float y, const StorePromo* exclude) {
  auto& promos = storePromos();
  // Drawing from the tiles whose caption differs is the same as drawing again until one differs.
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < promos.size(); ++i)
    if (!exclude || promos[i].caption != exclude->caption) candidates.push_back(i);
  // When no caption differs from the excluded one, a repeat is allowed rather than picking from an
  // empty list.
  if (candidates.empty())
    for (std::size_t i = 0; i < promos.size(); ++i) candidates.push_back(i);
  std::size_t index = random_.pick(candidates);
  StorePromo& promo = promos_[index];
  // Kept per list entry, not per drawn tile: drawing the same promo on another scene overwrites
  // it.
  promo.returnDest = app_.scenes().currentKey();

  auto& display = app_.display();
  auto tile = display.newGroup(&group);
  tile->name = "promo " + promo.title;
  tile->alpha = 0;

  auto picture = display.newImageRect(tile.get(), promo.image, kPictureSize, kPictureSize);
  picture->setAnchor(0, 0);
  picture->x = x, picture->y = y;

  eng::TextOptions t;
  // A long title ("Level Faster") takes a smaller size to stay within the tile's column, so the
  // right-hand tile ends inside the screen and inside a dialog laid over it.
  const float titleWidth = display.measurer().measureLine(eng::FontFace::SystemBold, kTitleSize, promo.title).x;
  t.text = promo.title, t.font = eng::FontFace::SystemBold, t.align = eng::TextAlign::Left;
  // Scales by the overshoot and rounds down: a title measuring 250 at size 35 gets floor(35 * 230
  // / 250) = 32.
  t.fontSize = titleWidth > kTextWidth ? std::floor(kTitleSize * kTextWidth / titleWidth) : kTitleSize;
  auto title = display.newText(tile.get(), t);
  title->setAnchor(0, 0);
  title->x = x + kTextLeft, title->y = y;

  // Follows the title's drawn height, so a shrunken title pulls its underline up while the caption
  // stays at y + 50.
  float underline = y + title->height() + 3;
  auto line = display.newLine(tile.get(), title->x, underline, title->x + title->width(), underline);
  line->strokeWidth = 2;

  t.text = promo.caption, t.font = eng::FontFace::System, t.fontSize = 25, t.width = kTextWidth;
  auto caption = display.newText(tile.get(), t);
  caption->setAnchor(0, 0);
  caption->x = x + kTextLeft, caption->y = y + 50;

  // One tap runs the tile's action once, when the finger lifts over the tile.
  eng::Group* tileRaw = tile.get();
  for (eng::DisplayObject* part : {static_cast<eng::DisplayObject*>(picture.get()),
                                   static_cast<eng::DisplayObject*>(title.get()),
                                   static_cast<eng::DisplayObject*>(caption.get())}) {
    // Focus taken at the press keeps the touch's later phases coming to this part once the finger
    // slides off it, so both endings, lifted and cancelled, have to give it back.
    part->addTouchListener([this, index, part, tileRaw](eng::TouchEvent& ev) {
      switch (ev.phase) {
        case eng::TouchPhase::Began: app_.touch().setFocus(part, ev.id); break;
        case eng::TouchPhase::Moved: break;
        case eng::TouchPhase::Ended:
          app_.touch().releaseFocus(ev.id);
          // Tested against the whole tile: a press on the picture that lifts over the caption
          // still counts, and one that lifts outside does nothing. Focus is released first because
          // the handler may change the scene.
          if (tileRaw->contentBounds().contains(ev.x, ev.y)) promos_[index].handler();
          break;
        case eng::TouchPhase::Cancelled: app_.touch().releaseFocus(ev.id); break;
      }
      return true;
    });
  }

  eng::Tween fadeIn;
  fadeIn.alpha = 1, fadeIn.time = 300, fadeIn.easing = eng::Easing::InExpo;
  // With a delay of 300, 500 or 700 the fade ends at 600, 800 or 1000, so two tiles often appear
  // one after the other.
  fadeIn.delay = random_.pick(kFadeDelays);
  app_.transitions().to(owner_, tile, fadeIn);
  return promo;
}

std::shared_ptr<eng::Group> addPromoPair(eng::App& app, eng::Group& parent, float top) {
  // The left tile's text column ends at 10 + 145 + 230 = 385, short of the right tile's picture at
  // 402; the right column ends at 777.
  constexpr float kLeftX = 10, kRightX = 402;
  auto group = app.display().newGroup(&parent);
  group->name = "promo tiles";
  auto& promos = app.module<StorePromos>();
  const StorePromo& first = promos.getStorePromo(*group, kLeftX, top);
  promos.getStorePromo(*group, kRightX, top, &first);
  return group;
}

}  // namespace lintrel
