/*
 * Builds one page of mode tiles and runs its visits. Creation lays out the lasting parts once:
 * furniture, tiles, page buttons and footer. Each entry then discards the boards of this page's
 * modes, rebuilds the info buttons and may schedule the rating callout, while each exit closes the
 * drawer, the ads and any open box. A tile release goes through the registration check, clears the
 * boards and changes scene; an info button only opens the box over the page. The modes are held by
 * pointer, so the table they come from must outlive the page.
 */
#include "game/libraries/challenge_modes/mode_page.hpp"

#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/challenge_modes/challenge_modes.hpp"
#include "game/libraries/challenge_modes/info_box.hpp"
#include "game/libraries/challenge_modes/rate_callout.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/shell_sounds.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"

namespace lintrel {

namespace {

constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
// Three tiles and two gaps make a row 708 wide.
constexpr float kTileSize = 220, kTileGap = 24;
constexpr float kGridTop = 170;
constexpr float kInfoSize = 64, kInfoInset = 14;
constexpr float kPageButtonSize = 75, kPageRowY = 925;
constexpr float kDimmed = 0.4f;
constexpr std::int64_t kBoardFadeMs = 200;
const char* const kBackground = "assets/themes/material/tinymenu_background.png";
const char* const kInfoPicture = "assets/themes/material/quick_play_info.png";
const char* const kInfoPressedPicture = "assets/themes/material/quick_play_info_over.png";
const char* const kFooter =
    "Be sure to check out the latest Challenge Modes, Rowlumns, Turbo-6, and Turbo-14.\n\n"
    "If you get a great score, remember to share it at the end of your game!";

// The centre of a slot: three to a row, the grid centred on the screen.
eng::Point slotCentre(int slot) {
  // Slots count from 1, so 1 is taken off before dividing. Slot 5 gives column 1, row 1: x is the
  // middle of the screen and y is 170 + 110 + 244 = 524. Slot 9 gives column 2, row 2, one step
  // right of the middle at y 768.
  int column = (slot - 1) % kTilesPerRow, row = (slot - 1) / kTilesPerRow;
  float step = kTileSize + kTileGap;
  return {kW / 2 + (column - 1) * step, kGridTop + kTileSize / 2 + row * step};
}

class ModePage : public eng::Scene {
 public:
  // The base scene is built first, so its view already exists when the info box takes a reference
  // to it.
  ModePage(eng::App& app, ModePageSettings settings)
      : eng::Scene(app), settings_(std::move(settings)), infoBox_(app, view()) {}

  // The order of the calls is the stacking order: the background goes in first, and the info
  // buttons' group after the tiles' group so that the buttons lie over the tile corners. That
  // group stays empty here and is filled on entry.
  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    d.newImageRect(&view(), kBackground, kW, kH)->setPosition(kW / 2, kH / 2);
    addDrawerButton(app(), view());
    addTitle(app(), view(), "Challenge Modes");
    addCounter();
    tiles_ = d.newGroup(&view());
    for (const ChallengeMode* mode : settings_.modes) addTile(*mode);
    infoButtons_ = d.newGroup(&view());
    addLegend();
    addPageButton(settings_.previousPage, "prev_button", kW - 150);
    addPageButton(settings_.nextPage, "next_button", kW - 60);
    addFooter();
    if (settings_.hostsRateCallout) addCalloutAnchor();
  }

  // Runs on each visit, also when the view is kept from an earlier one, so whatever must be fresh
  // per visit belongs here and not in create.
  void willEnter(const eng::SceneParams&) override {
    purgeBoards();
    app().module<Analytics>().logEvent("Quick Play Menu");
    app().module<SideDrawer>().createDrawer(view());
    app().scenes().removeScene(scenes::rewardStoreHome);
    setUpInfoButtons();
    if (settings_.hostsRateCallout) checkRateCallout();
  }

  void willExit() override {
    app().module<SideDrawer>().closeDrawer(view());
    hideAds(app());
    // A kept view would otherwise come back with the old explanation still covering it.
    infoBox_.close();
  }

 private:
  void addCounter() {
    eng::TextOptions t;
    t.text = settings_.counter, t.fontSize = 28, t.align = eng::TextAlign::Right, t.color = {190, 214, 232, 255};
    auto counter = app().display().newText(&view(), t);
    counter->setAnchor(1, 0.5f);
    counter->setPosition(kW - 28, 61);
    counter->name = "page counter";
  }

  void addTile(const ChallengeMode& mode) {
    eng::ButtonOptions o;
    // The scene key makes the id distinct per mode, in step with the "info " ids of the info
    // buttons.
    o.id = std::string("tile ") + mode.sceneKey;
    o.defaultFile = mode.picturePath(), o.overFile = mode.pressedPicturePath();
    o.width = o.height = kTileSize;
    o.label = mode.label, o.font = eng::FontFace::SystemBold, o.fontSize = 30;
    // Puts the label 74.8 below the tile's centre, in the lower part of the picture.
    o.labelYOffset = kTileSize * 0.34f;
    // Captures the table's own entry by reference, not a copy, so the entry has to live as long as
    // the button.
    o.onRelease = [this, &mode](eng::ButtonEvent&) {
      openMode(mode);
      return true;
    };
    auto tile = eng::Button::create(app(), tiles_.get(), o);
    eng::Point at = slotCentre(mode.slot);
    tile->setPosition(at.x, at.y);
  }

  void addLegend() {
    eng::TextOptions t;
    t.text = "* Difficult", t.fontSize = 30, t.align = eng::TextAlign::Left, t.color = {246, 196, 58, 255};
    auto legend = app().display().newText(&view(), t);
    legend->setAnchor(0, 0.5f);
    legend->setPosition(40, kPageRowY);
    legend->name = "legend";
  }

  // Both page buttons are drawn on both pages, so the row keeps its shape; one without a target
  // gets no handler, is dimmed and is disabled. The pressed picture is found by adding "_over" to
  // the theme key, so the theme needs both entries.
  void addPageButton(const std::optional<std::string>& target, const std::string& themeKey, float x) {
    auto& theme = app().module<Theme>();
    eng::ButtonOptions o;
    o.id = themeKey;
    o.defaultFile = theme[themeKey], o.overFile = theme[themeKey + "_over"];
    o.width = o.height = kPageButtonSize;
    if (target) {
      // The key is copied into the handler, which runs long after this call's arguments are out of
      // use.
      o.onRelease = [this, key = *target](eng::ButtonEvent&) {
        app().module<Navigation>().navigate(key);
        return true;
      };
    }
    auto button = eng::Button::create(app(), &view(), o);
    button->setPosition(x, kPageRowY);
    if (!target) {
      button->alpha = kDimmed;
      button->setEnabled(false);
    }
  }

  void addFooter() {
    eng::TextOptions t;
    t.text = kFooter, t.fontSize = 28, t.width = kW - 100, t.color = {200, 214, 228, 255};
    auto footer = app().display().newText(&view(), t);
    footer->setAnchor(0.5f, 0);
    footer->setPosition(kW / 2, 1010);
    footer->name = "footer";
  }

  // The rate-the-app callout hangs from here: an invisible 50 x 50 square at the top right.
  void addCalloutAnchor() {
    auto anchor = app().display().newRect(&view(), 690, 10, 50, 50);
    anchor->setAnchor(0, 0);
    anchor->alpha = 0;
    anchor->name = "rate callout anchor";
    // Done at creation, so the record already points at this view's anchor when a later entry
    // opens the callout. A page built afresh sets its new anchor here again.
    if (Tooltip* record = rateRecord()) record->setTarget(anchor);
  }

  // Looks up callout record 1 of this page's scene key; callers must allow for null.
  Tooltip* rateRecord() { return app().module<Helper>().record(key(), 1); }

  // One info button per tile however often the page is entered: the set is rebuilt each time.
  void setUpInfoButtons() {
    infoButtons_->clear();
    for (const ChallengeMode* mode : settings_.modes) {
      eng::ButtonOptions o;
      o.id = std::string("info ") + mode->sceneKey;
      o.defaultFile = kInfoPicture, o.overFile = kInfoPressedPicture;
      o.width = o.height = kInfoSize;
      // What the box shows is what the released button carries.
      o.onRelease = [this, qdwTitle = std::string(mode->infoTitle),
                     qdwDescription = std::string(mode->infoText)](eng::ButtonEvent&) {
        infoBox_.open(qdwTitle, qdwDescription);
        return true;
      };
      auto info = eng::Button::create(app(), infoButtons_.get(), o);
      eng::Point at = slotCentre(mode->slot);
      // The button's centre sits 96 right of and 96 above the tile's centre. Being 64 wide it
      // reaches 128, which is 18 past the tile's edge and still 6 short of the next tile across
      // the 24 gap.
      float corner = kTileSize / 2 - kInfoInset;
      info->setPosition(at.x + corner, at.y - corner);
    }
  }

  // Touches only the boards of this page's modes, so a board opened from the other page is left to
  // that page.
  void purgeBoards() {
    for (const ChallengeMode* mode : settings_.modes) app().scenes().purgeScene(mode->sceneKey);
  }

  // Opens a mode's board. The registration check comes before any side effect: an unknown scene is
  // logged and the page stays as it was, with no sound and no purge.
  void openMode(const ChallengeMode& mode) {
    auto& scenes = app().scenes();
    if (!scenes.isRegistered(mode.sceneKey)) {
      app().log().error(std::string("Challenge Mode \"") + mode.label + "\" has no board in this build: no scene \"" +
                        mode.sceneKey + "\" is registered");
      return;
    }
    // Purged before the change of scene, so the board starts from a new build and not from an
    // earlier game.
    purgeBoards();
    playChangeSceneSound(app());
    scenes.gotoScene(mode.sceneKey, {"crossFade", kBoardFadeMs, eng::SceneParams::object()});
    // The board returns here, and finds the page built afresh.
    if (settings_.purgedWhenABoardOpens) scenes.purgeScene(key());
  }

  void checkRateCallout() {
    // The decision is made on entry; only the opening waits.
    if (!rateCalloutDue(app().module<Virarivi>().globals())) return;
    // Scheduled under the visit: leaving the page first drops the callout.
    app().timers().performWithDelay(owner(), kRateCalloutDelayMs, [this] {
      // Looked up again when the timer fires, not kept from entry; without a record the callout is
      // skipped.
      if (Tooltip* record = rateRecord()) app().module<Helper>().openCallout(*record, CalloutOptions{});
    });
  }

  ModePageSettings settings_;
  InfoBox infoBox_;
  eng::GroupPtr tiles_, infoButtons_;
};

}  // namespace

// Reads only the first and last entries, so the list must be in number order. Modes 10 to 14 give
// "10 to 14", a single mode 5 gives "5 to 5", and an empty list gives an empty text.
std::string tileRange(const std::vector<const ChallengeMode*>& modes) {
  if (modes.empty()) return "";
  return std::to_string(modes.front()->number) + " to " + std::to_string(modes.back()->number);
}

// The page keeps its own copy of the settings, though the mode pointers inside still refer to the
// caller's table.
std::unique_ptr<eng::Scene> makeModePage(eng::App& app, const ModePageSettings& settings) {
  return std::make_unique<ModePage>(app, settings);
}

}  // namespace lintrel
