/*
 * Draws the slot machine screen and keeps it in step with the roll state held by Slots and the cap
 * balance held by Virarivi. create builds the widgets and subscribes to roll results, and
 * willEnter brings them up to date for a visit. Pressing Roll asks Slots for a paid roll and
 * starts a repeating timer that shuffles the reel pictures. The result event then reaches
 * finishRoll, which stops the timer, shows a won plate and refreshes balance and button. The timer
 * id in spin_ links these steps: non-zero means the reels are turning.
 */
#include "game/virarivi/slots.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/slots/slots.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/banners.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/theme_button.hpp"
#include "game/libraries/virariviui/theme_image_button.hpp"
#include "game/virarivi/slotsodds.hpp"

namespace lintrel {

namespace {
constexpr float kReelsY = 330, kReelGap = 235, kPlateSize = 180;
constexpr float kWinnerY = 505, kRewardsY = 585, kLegendTop = 650, kLegendRowGap = 44;
constexpr float kRollY = 900, kBalanceY = 1050, kOddsY = 1112, kBackY = 1200;
// kBalanceRight is the fixed right edge of the number, kLabelRight the furthest right the label's
// edge may stand, and kBalanceMargin the left limit of the row. The row can therefore be at most
// 510 - 40 = 470 wide.
constexpr float kLabelRight = 420, kBalanceRight = 510, kLabelGap = 16, kBalanceMargin = 40;
const eng::Color kWinnerYellow{255, 238, 0, 255}, kLink{120, 220, 255, 255};
}  // namespace

void SlotsScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto& theme = app().module<Theme>();
  auto background = d.newImageRect(&view(), "assets/themes/material/slots/slots_background.png",
                                   eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "Zyn Caps Slots");

  const std::string firstPlate = std::string(S_slotPlatesFolder).append("5_caps.png");
  for (int i = 0; i < 3; ++i) {
    // The reels are centred on 400, so the three x positions are 165, 400 and 635. The 200-wide
    // windows leave 35 between them.
    const float x = 400 + static_cast<float>(i - 1) * kReelGap;
    auto window = d.newImageRect(&view(), theme["slot_window"], 200, 260);
    window->x = x, window->y = kReelsY;
    reels_[i] = d.newImageRect(&view(), firstPlate, kPlateSize, kPlateSize);
    reels_[i]->x = x, reels_[i]->y = kReelsY;
    reels_[i]->name = std::string("reel ").append(std::to_string(i + 1));
  }
  winner_ = d.newText(&view(), "Winner!", 400, kWinnerY, eng::FontFace::SystemBold, 64);
  winner_->setFillColor(kWinnerYellow);
  winner_->visible = false;

  addLegend();
  roll_ = addThemeImageButton(app(), view(), "roll", "roll_button", 400, kRollY, [this] { pressRoll(); });
  addBalanceRow();
  addOddsLink();
  addThemeButton(app(), view(),
                 {.id = "back", .label = "Back", .y = kBackY, .fontSize = 50,
                  .action = [this] { app().module<Navigation>().navigate(scenes::useZynCaps); }});

  // Whatever screen shows, the machine reports back here; a roll that ends while the screen is
  // away leaves the reels on its result, out of sight, as the machine would.
  app().module<Slots>().onRollResult.listen(lifetime(),
                                            [this](const std::optional<std::string>& plate) { finishRoll(plate); });
}

void SlotsScene::addLegend() {
  auto& d = app().display();
  d.newText(&view(), "Rewards", 400, kRewardsY, eng::FontFace::Display, 48);
  auto order = app().module<Slots>().legendOrder();
  // The column count comes from the highest column index plus one, so a column without entries
  // still takes its space. An empty order gives 0, and the drawing loop then adds nothing.
  int columns = 0;
  for (auto* p : order) columns = std::max(columns, p->column + 1);
  // The Pro machine's third column takes a smaller size to fit.
  const float span = columns > 2 ? 255.f : 300.f, size = columns > 2 ? 26.f : 32.f;
  for (auto* p : order) {
    // The columns are spread evenly about 400. Two columns at span 300 stand at 250 and 550; three
    // at span 255 stand at 145, 400 and 655.
    const float x = 400 + (static_cast<float>(p->column) - static_cast<float>(columns - 1) / 2) * span;
    auto entry = d.newText(&view(), p->legend, x, kLegendTop + static_cast<float>(p->row) * kLegendRowGap,
                           eng::FontFace::SystemBold, size);
    entry->setFillColor(p->colour);
  }
}

// The "0" and the label's x of 0 are only starting values. placeBalanceLabel sets the label's
// place here, and refreshBalance puts in the real number on entry.
void SlotsScene::addBalanceRow() {
  auto& d = app().display();
  balanceLabel_ = d.newText(&view(), "Balance:", 0, kBalanceY, eng::FontFace::System, 36);
  balanceLabel_->setAnchor(1, 0.5f);
  balance_ = d.newText(&view(), "0", 0, kBalanceY, eng::FontFace::SystemBold, 36);
  balance_->setAnchor(1, 0.5f);
  balance_->x = kBalanceRight;
  auto cap = d.newImageRect(&view(), app().module<Theme>()["zyncap"], 48, 48);
  cap->name = "balance cap";
  cap->x = 545, cap->y = kBalanceY;
  placeBalanceLabel();
}

// The balance stands right-aligned against its cap; the label moves left as the number grows, and
// a row wider than the screen's margin (a balance of many digits) is scaled down to fit it.
void SlotsScene::placeBalanceLabel() {
  // The widths count as unscaled, which is why the last line multiplies by scale. With a label of
  // 140 and a number of 100 the row is 256, the scale stays 1 and the label's right edge lands on
  // 394. With a number of 400 the row is 556, the scale drops to about 0.845 and the row's left
  // edge falls on 40. A very short number would push the label past 420, so it is held there.
  const float row = balanceLabel_->width() + kLabelGap + balance_->width();
  const float scale = std::min(1.0f, (kBalanceRight - kBalanceMargin) / row);
  balanceLabel_->setScale(scale);
  balance_->setScale(scale);
  balanceLabel_->x = std::min(kLabelRight, kBalanceRight - (balance_->width() + kLabelGap) * scale);
}

void SlotsScene::addOddsLink() {
  auto& d = app().display();
  auto link = d.newText(&view(), "View Odds", 400, kOddsY, eng::FontFace::System, 34);
  link->setFillColor(kLink);
  // The bounds are read after the text is placed, so the underline follows its real width. Text
  // and underline both get the listener, so a tap on the thin line opens the odds too.
  const auto b = link->contentBounds();
  auto underline = d.newRect(&view(), 400, b.yMax + 3, b.xMax - b.xMin, 3);
  underline->setFillColor(kLink);
  for (eng::DisplayObject* target : {static_cast<eng::DisplayObject*>(link.get()), static_cast<eng::DisplayObject*>(underline.get())})
    target->addTapListener([this](eng::TapEvent&) {
      showOdds();
      return true;
    });
}

// A roll can outlast a visit, so entry first asks Slots whether one is running. If spin_ is
// already set, its timer is still turning the reels; a second timer would overwrite the id and
// leave the first beyond finishRoll's reach.
void SlotsScene::willEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("Slots");
  app().module<SideDrawer>().createDrawer(view());
  refreshBalance();
  if (app().module<Slots>().rolling()) {
    // Back during the spin and in again before it ends: the same roll is still under way.
    if (!spin_) startSpin();
  } else {
    showPlates(app().module<Slots>().getRandomPlates());
    // A win that came in while the screen was away has made the label visible, so it is hidden
    // again beside the fresh random plates.
    winner_->visible = false;
  }
  refreshRollButton();
}

void SlotsScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  hideAds(app());
  winner_->visible = false;
}

// startPaidRoll decides whether the roll happens. When it refuses, the button is merely brought in
// line with the current state. When it accepts, button and balance are refreshed afterwards, so
// they show what that call left behind.
void SlotsScene::pressRoll() {
  auto& slots = app().module<Slots>();
  if (!slots.startPaidRoll()) return refreshRollButton();
  winner_->visible = false;
  refreshRollButton();
  refreshBalance();
  startSpin();
  auto& sounds = app().module<Sounds>();
  int channel = defaultUserChannel;
  sounds.play(channel, sounds.movePieceSound);
  app().log().debug("### sound movePieceSound");
}

void SlotsScene::showOdds() {
  app().scenes().showOverlay(S_slotsOddsKey, {.isModal = true, .effect = "fade", .time = 200});
}

// The new id replaces the one in spin_, so no earlier timer may still be running when this is
// called.
void SlotsScene::startSpin() {
  // The reels spin on while the screen is away.
  spin_ = app().timers().performWithDelay(
      lifetime(), S_reelStepMs, [this] { showPlates(app().module<Slots>().getRandomPlates()); }, eng::Timers::kForever);
}

// The timer is cancelled before the plates are set, or a later tick would replace the result with
// random plates. Clearing spin_ lets willEnter start a spin for a later roll. Without a plate
// there is no win, and the reels stay on the last plates shown.
void SlotsScene::finishRoll(const std::optional<std::string>& plate) {
  app().timers().cancel(spin_);
  spin_ = 0;
  if (plate) {
    showPlates({*plate, *plate, *plate});
    winner_->visible = true;
    auto& sounds = app().module<Sounds>();
    int channel = defaultGameChannel;
    sounds.play(channel, sounds.singleScoreSound);
    app().log().debug("### sound singleScoreSound");
  }
  refreshBalance();
  refreshRollButton();
}

void SlotsScene::showPlates(const std::array<std::string, 3>& plates) {
  for (int i = 0; i < 3; ++i) reels_[i]->setPath(plates[i]);
}

std::array<std::string, 3> SlotsScene::reelPlates() const {
  return {reels_[0]->path(), reels_[1]->path(), reels_[2]->path()};
}

// New text changes the number's width, so the row must be laid out again after each setText.
void SlotsScene::refreshBalance() {
  balance_->setText(std::to_string(app().module<Virarivi>().getZynCapsBalance()));
  placeBalanceLabel();
}

// Roll needs an idle machine and at least one cap. Nothing here watches those values, so code that
// changes either must call this again.
void SlotsScene::refreshRollButton() {
  const bool ready = !app().module<Slots>().rolling() && app().module<Virarivi>().getZynCapsBalance() >= 1;
  setPagingEnabled(*roll_, ready, S_disabledAlpha);
}

void registerSlotsScene(eng::App& app) {
  app.scenes().registerScene(scenes::slots, [](eng::App& a) { return std::make_unique<SlotsScene>(a); });
}

}  // namespace lintrel
