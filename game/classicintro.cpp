/*
 * Builds the demonstration's pictures and texts hidden, then lets timed steps, queued together on
 * entry, fade, move and replace them. The steps share cells_, the grid pairing each picture with
 * its kind, and depend on their order: the trade changes the board, clearing opens gaps, and the
 * drop and refill close them. The board group dims as a whole while circles in a group before it
 * stay bright. The last step pays the first-time reward and starts a countdown. Finishing and
 * leaving both set stopped_, which silences steps still due; nothing resets it, so one scene
 * object serves one visit.
 */
#include "game/classicintro.hpp"

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/keys.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

using namespace tutorial;

namespace {
constexpr float kArrowSize = 90;
constexpr float kDimmed = 0.3f;
constexpr std::int64_t kDimTime = 600, kTextFade = 500, kBlinkStep = 1000, kRingStep = 500;
constexpr float kSwitchX = 400, kSwitchY = 1000, kSwitchSize = 148, kRingSize = 215, kHandSize = 128;
constexpr float kStepTextY = 270, kTextSize = 38;
const eng::Color kWhite{255, 255, 255, 255}, kPink{255, 105, 180, 255};

// An arrow's top-left, measured from its circle's top-left, by theme key.
struct ArrowPlace {
  const char* key;
  float dx, dy;
};
// With arrows 90 square, an offset of 10 across puts the centre 10 + 45 = 55 from the circle's
// left edge, and -105 down ends the north arrow at -105 + 90 = -15, a gap of 15 above the circle.
constexpr ArrowPlace kNorth{"intro_north_arrow", 10, -105}, kSouth{"intro_south_arrow", 10, 125},
    kWest{"intro_west_arrow", -105, 10}, kEast{"intro_east_arrow", 125, 10}, kNorthWest{"intro_nw_arrow", -75, -75},
    kNorthEast{"intro_ne_arrow", 95, -75}, kSouthEast{"intro_se_arrow", 95, 95}, kSouthWest{"intro_sw_arrow", -75, 95};

// A circle and the arrows around it. CellPos is written column first, so {3, 2} means column 3,
// row 2.
struct ArrowSetPlan {
  CellPos circle;
  std::vector<ArrowPlace> arrows;
};
// The order fixes the index in arrowSets_ and must match the ArrowSet enumerators. scheduleScript
// highlights the same four cells by literal position, so a circle changed here has to change there
// too.
const std::array<ArrowSetPlan, 4>& arrowPlans() {
  static const std::array<ArrowSetPlan, 4> plans{{
      {{1, 1}, {kNorth, kSouth}},
      {{1, 2}, {kWest, kEast}},
      {{3, 2}, {kNorthWest, kNorthEast, kSouthEast, kSouthWest}},
      {{2, 1}, {kNorth, kSouth, kWest, kEast, kNorthWest, kNorthEast, kSouthEast, kSouthWest}},
  }};
  return plans;
}

// Places a picture of the given size by its top-left corner (objects keep their centre anchor so
// that they grow about their middle).
void placeTopLeft(eng::DisplayObject& o, float left, float top, float w, float h) {
  o.x = left + w / 2, o.y = top + h / 2;
}
}  // namespace

std::string ClassicIntroScene::countdownText(int seconds) {
  return "Returning to Career menu in " + std::to_string(seconds) + " seconds.";
}

// --- building the first state ---

void ClassicIntroScene::create(const eng::SceneParams&) {
  auto background = app().display().newImageRect(&view(), "assets/themes/material/submenutop_background.png",
                                                 eng::Display::kContentWidth, eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addDrawerButton(app(), view());
  addTitle(app(), view(), "60 Second Tutorial");

  // The board comes first because the switch and its hand are built into its group; later objects
  // are also drawn over earlier ones.
  buildBoard();
  buildArrows();
  buildFramesAndSwitch();
  buildTexts();

  finish_ = addThemeButton(app(), view(), {.id = "finish", .label = "Finish", .x = 400, .y = 1190, .action = [this] {
                                             finish();
                                           }});
}

// Positions come straight from the cell, and the groups are never moved, so a circle made in
// front_ lands exactly over the one in board_.
std::shared_ptr<eng::Image> ClassicIntroScene::addCircle(eng::Group& group, CellPos at, const std::string& kind) {
  auto picture = app().display().newImageRect(&group, piecePicture(kind), S_introPieceSize, S_introPieceSize);
  auto centre = cellCentre(at);
  picture->x = centre.x, picture->y = centre.y;
  picture->name = "circle " + kind;
  return picture;
}

// Deals the fixed layout into cells_ row by row. The groups for empty tiles and bright circles are
// created after the board, which puts them above it.
void ClassicIntroScene::buildBoard() {
  auto& d = app().display();
  board_ = d.newGroup(&view());
  board_->alpha = 0;
  for (int r = 0; r < S_introRows; ++r)
    for (int c = 0; c < S_introColumns; ++c) cells_[r][c] = {addCircle(*board_, {c, r}, S_introDeal[r][c]), S_introDeal[r][c]};
  tiles_ = d.newGroup(&view());
  front_ = d.newGroup(&view());
}

void ClassicIntroScene::buildArrows() {
  auto& d = app().display();
  auto& theme = app().module<Theme>();
  for (std::size_t s = 0; s < arrowPlans().size(); ++s) {
    // The whole set is hidden through its group, so one transition per fade blinks all its arrows
    // together.
    auto set = d.newGroup(&view());
    set->alpha = 0;
    auto corner = cellTopLeft(arrowPlans()[s].circle);
    for (const ArrowPlace& a : arrowPlans()[s].arrows) {
      auto arrow = d.newImageRect(set.get(), theme[a.key], kArrowSize, kArrowSize);
      placeTopLeft(*arrow, corner.x + a.dx, corner.y + a.dy, kArrowSize, kArrowSize);
    }
    arrowSets_[s] = set;
  }
}

// The parent decides what dims: the switch and its hand belong to board_ and fade or vanish with
// it, while the frames, the ring and the trade hand sit in the view and keep their own alpha.
void ClassicIntroScene::buildFramesAndSwitch() {
  auto& d = app().display();
  auto& theme = app().module<Theme>();
  auto frame = [&](eng::Group& parent, const char* key, float left, float top, float w, float h) {
    auto picture = d.newImageRect(&parent, theme[key], w, h);
    placeTopLeft(*picture, left, top, w, h);
    picture->alpha = 0;
    return picture;
  };
  // Each frame starts a little up and left of its first cell. The pair frame begins at column 1,
  // row 0 and is 260 high against 142 wide, to take in the cell below.
  auto pair = cellTopLeft({1, 0}), diagonal = cellTopLeft({1, 1}), row = cellTopLeft({0, 0});
  pairFrame_ = frame(view(), "intro_two_dots", pair.x - 15, pair.y - 13, 142, 260);
  diagFrame_ = frame(view(), "intro_three_diag", diagonal.x - 45, diagonal.y - 45, 444, 444);
  rowFrame_ = frame(view(), "intro_four_dots", row.x - 15, row.y - 20, 520, 142);

  // The Unlock Switch belongs to the board group; only the script presses it.
  auto switchLook = [&](const char* key, eng::Color labelColor) {
    auto look = d.newGroup(board_.get());
    look->alpha = 0;
    auto picture = d.newImageRect(look.get(), theme[key], kSwitchSize, kSwitchSize);
    picture->x = kSwitchX, picture->y = kSwitchY;
    // The label is centred 24 below the picture's lower edge: 1000 + 74 + 24 = 1098.
    d.newText(look.get(), {.text = "Unlock", .x = kSwitchX, .y = kSwitchY + kSwitchSize / 2 + 24,
                           .font = eng::FontFace::Display, .fontSize = 34, .color = labelColor});
    return look;
  };
  switchNormal_ = switchLook("drop_button", kWhite);
  // The label stands under the switch on the dark screen: pressed, it lights up rather than darkens.
  switchOver_ = switchLook("drop_button_over", {255, 214, 120, 255});
  // Centred on the switch, the ring leaves (215 - 148) / 2 = 33.5 on each side.
  ring_ = frame(view(), "intro_drop_border", kSwitchX - kRingSize / 2, kSwitchY - kRingSize / 2, kRingSize, kRingSize);
  switchHand_ = frame(*board_, "drag_gesture", kSwitchX - 45, kSwitchY - 45, kHandSize, kHandSize);
  auto tradeCell = cellTopLeft(S_tradeBottom);
  tradeHand_ = frame(view(), "drag_gesture", tradeCell.x + 30, tradeCell.y + 30, kHandSize, kHandSize);
}

// Creates the line transparent and records it in texts_, the list that text() searches.
std::shared_ptr<eng::Text> ClassicIntroScene::addLine(const std::string& words, float y, float size, eng::Color color,
                                                      float width) {
  auto line = app().display().newText(
      &view(), {.text = words, .x = 400, .y = y, .fontSize = size, .color = color, .width = width});
  line->alpha = 0;
  texts_.push_back(line);
  return line;
}

void ClassicIntroScene::buildTexts() {
  welcome_ = addLine(S_welcomeText, kStepTextY - 30, 48, kWhite);
  howTo_ = addLine(S_howToText, kStepTextY + 30, kTextSize, kWhite);
  // The four step lines share one place, so the script must finish fading one out before the next
  // comes in: the move line goes from 30500 to 31000, exactly when the trade line starts.
  moveLine_ = addLine(S_moveText, kStepTextY, kTextSize, kWhite);
  tradeLine_ = addLine(S_tradeText, kStepTextY, kTextSize, kWhite);
  matchLine_ = addLine(S_matchText, kStepTextY, kTextSize, kWhite);
  switchLine_ = addLine(S_switchText, kStepTextY, kTextSize, kWhite);
  closing_ = addLine(S_closingText, 560, 44, kWhite);
  // Starts at 8 + 1 = 9, which stands until the first tick writes 8.
  countdown_ = addLine(countdownText(S_countdownStart + 1), 690, 34, kPink, 760);  // one line
}

// --- the visit ---

void ClassicIntroScene::willEnter(const eng::SceneParams&) {
  app().module<SideDrawer>().createDrawer(view());
  app().module<Analytics>().logEvent("Animated Tutorial");
  scheduleScript();
}

void ClassicIntroScene::willExit() {
  app().module<SideDrawer>().closeDrawer(view());
  // The owner's timers and transitions go with the exit; the stop flag covers the frame in between.
  stopped_ = true;
  app().cancelOwner(owner());
  // Without the purge a later visit could meet this object with stopped_ still set and its board
  // already played.
  app().scenes().purgeScene(key());
}

// Queues a step at a time counted from entry. The step is moved into the timer's closure, which
// owns it, and the flag is tested when the timer fires, not when it is queued.
void ClassicIntroScene::at(std::int64_t ms, Step step) {
  app().timers().performWithDelay(owner(), ms, [this, step = std::move(step)] {
    if (!stopped_) step();
  });
}

// Times are absolute, so moving one step does not shift those after it; check that fades and
// blinks still fit before the next step.
void ClassicIntroScene::scheduleScript() {
  at(S_welcomeIn, [this] { fadeTo(welcome_, 1, kTextFade), fadeTo(howTo_, 1, kTextFade); });
  at(S_welcomeOut, [this] { fadeTo(welcome_, 0, kTextFade), fadeTo(howTo_, 0, kTextFade); });
  at(S_boardIn, [this] { fadeTo(board_, 1, kDimTime), fadeTo(moveLine_, 1, kTextFade); });

  // How each kind moves: one highlighted circle at a time, its arrows blinking twice.
  at(10000, [this] { dim(true), highlight({1, 1}); });
  // Four fades of 1000 ms run from 12500 to 16500, the moment the next step removes this
  // highlight.
  at(12500, [this] { doubleBlink(arrowSets_[0]); });
  at(16500, [this] { endHighlights(), highlight({1, 2}); });
  at(17000, [this] { doubleBlink(arrowSets_[1]); });
  at(21000, [this] { endHighlights(), highlight({3, 2}); });
  at(21500, [this] { doubleBlink(arrowSets_[2]); });
  at(26000, [this] { endHighlights(), highlight({2, 1}); });
  at(26500, [this] { doubleBlink(arrowSets_[3]); });
  at(30500, [this] { endHighlights(), dim(false), fadeTo(moveLine_, 0, kTextFade); });

  // The trade.
  at(S_tradeTextIn, [this] { fadeTo(tradeLine_, 1, kTextFade); });
  // The two circles leave the board group for good, so they stay bright through the dimming and
  // can be moved over it.
  at(S_liftTime, [this] {
    dim(true), lift(S_tradeTop), lift(S_tradeBottom);
    doubleBlinkFrom(pairFrame_, 1);
  });
  at(37500, [this] { dim(false); });
  // Called now, not at a script time: it only queues its own steps, which carry their own times.
  trade();
  at(41500, [this] { fadeTo(tradeLine_, 0, kTextFade); });

  // The two lines it made.
  at(S_matchTextIn, [this] { fadeTo(matchLine_, 1, kTextFade); });
  at(43500, [this] {
    dim(true);
    // Circles lifted for the trade are already in front, so only those still in the board group
    // get a bright copy.
    for (CellPos p : S_clearedCells)
      if (cell(p).picture && cell(p).picture->parent() == board_.get()) highlight(p);
    // The frames take turns: the diagonal shows in the first second and fades in the second, the
    // row does the same in the third and fourth, ending at 47500 as the board brightens.
    fadeTo(diagFrame_, 1, kBlinkStep, 1), fadeTo(diagFrame_, 0, kBlinkStep, 1000);
    fadeTo(rowFrame_, 1, kBlinkStep, 2000), fadeTo(rowFrame_, 0, kBlinkStep, 3000);
  });
  at(47500, [this] { dim(false); });
  at(S_clearTime, [this] { clearLines(), fadeTo(matchLine_, 0, kTextFade); });

  // The Unlock Switch.
  at(S_switchTextIn, [this] { fadeTo(switchLine_, 1, kTextFade); });
  at(S_switchIn, [this] { fadeTo(switchNormal_, 1, 500); });
  at(51000, [this] {
    // Even passes show the ring and odd ones hide it, starting about 0, 1000, 2000 and 3000 ms
    // into the step, so it flashes twice.
    for (int i = 0; i < 4; ++i)
      app().transitions().to(owner(), ring_,
                             {.alpha = i % 2 == 0 ? 1.f : 0.f, .time = kRingStep, .delay = i == 0 ? 1 : i * 1000,
                              .easing = eng::Easing::InQuad});
  });
  at(55000, [this] { fadeTo(switchHand_, 1, 500); });
  // The pressed look fades in over the normal one, which stays visible beneath and shows again
  // afterwards.
  at(56000, [this] { fadeTo(switchOver_, 1, 500); });
  at(57000, [this] { fadeTo(switchOver_, 0, 500); });
  at(S_dropTime, [this] { fadeTo(switchHand_, 0, 500), drop(); });
  at(S_refillTime, [this] { refill(); });

  at(S_endStep, [this] { endStep(); });
}

// --- common moves ---

void ClassicIntroScene::fadeTo(const std::shared_ptr<eng::DisplayObject>& o, float alpha, std::int64_t ms,
                               std::int64_t delay) {
  app().transitions().to(owner(), o, {.alpha = alpha, .time = ms, .delay = delay, .easing = eng::Easing::OutExpo});
}

// Fades the board group alone, so whatever stands in front_ keeps its brightness.
void ClassicIntroScene::dim(bool dimmed) { fadeTo(board_, dimmed ? kDimmed : 1.f, kDimTime); }

// Lays a copy over the board's circle and leaves the cell's own picture in place, so removing the
// copy needs no repair.
void ClassicIntroScene::highlight(CellPos p) { highlights_.push_back(addCircle(*front_, p, cell(p).kind)); }

// Removes only the copies; lifted circles share the group but are not in highlights_, so they
// remain.
void ClassicIntroScene::endHighlights() {
  for (auto& copy : highlights_) copy->removeSelf();
  highlights_.clear();
}

// Unlike a highlight, this replaces the cell's own picture with one in front, so later moves and
// the clearing act on the bright circle.
void ClassicIntroScene::lift(CellPos p) {
  cell(p).picture->removeSelf();
  cell(p).picture = addCircle(*front_, p, cell(p).kind);
}

void ClassicIntroScene::doubleBlink(const std::shared_ptr<eng::DisplayObject>& o) { doubleBlinkFrom(o, 0); }

void ClassicIntroScene::doubleBlinkFrom(const std::shared_ptr<eng::DisplayObject>& o, std::int64_t firstDelay) {
  // Each fade lasts as long as the gap between starts, so one ends as the next begins: in, out,
  // in, out, at 0, 1000, 2000 and 3000 ms.
  for (int i = 0; i < 4; ++i) fadeTo(o, i % 2 == 0 ? 1.f : 0.f, kBlinkStep, i == 0 ? firstDelay : i * kBlinkStep);
}

// The hand drags the "3" up onto the "1", and the "1" slips down into its place.
void ClassicIntroScene::trade() {
  at(S_tradeStart, [this] {
    tradeHand_->toFront();
    fadeTo(tradeHand_, 1, 100, 1);
  });
  at(39000, [this] {
    auto to = cellCentre(S_tradeTop);
    // The grid changes before the pictures do: from here the top cell owns the circle still drawn
    // at the bottom, and the moves below bring each picture to its new cell.
    std::swap(cell(S_tradeTop), cell(S_tradeBottom));
    auto& tr = app().transitions();
    tr.to(owner(), tradeHand_, {.y = tradeHand_->y - S_introPitch, .time = 500, .easing = eng::Easing::OutExpo});
    tr.to(owner(), cell(S_tradeTop).picture, {.x = to.x, .y = to.y, .time = 500, .easing = eng::Easing::OutExpo});
  });
  // Starts as the dragged circle's 500 ms move ends, so the other one slips away only once it has
  // been covered.
  at(39500, [this] {
    auto to = cellCentre(S_tradeBottom);
    app().transitions().to(owner(), cell(S_tradeBottom).picture,
                           {.x = to.x, .y = to.y, .time = 100, .easing = eng::Easing::OutExpo});
  });
  at(40200, [this] { fadeTo(tradeHand_, 0, 500); });
}

// The seven circles of the two lines swell and vanish; their cells wait as empty tiles.
void ClassicIntroScene::clearLines() {
  // The bright copies must go first, or they would stay in place over the circles vanishing under
  // them.
  endHighlights();
  for (CellPos p : S_clearedCells) {
    auto centre = cellCentre(p);
    auto tile = app().display().newImageRect(tiles_.get(), "assets/themes/material/cell_image.png", S_introPieceSize,
                                             S_introPieceSize);
    tile->x = centre.x, tile->y = centre.y;
    emptyTiles_.push_back(tile);
    if (auto picture = cell(p).picture) {
      app().transitions().to(owner(), picture,
                             {.alpha = 0, .xScale = 2, .yScale = 2, .time = 500, .easing = eng::Easing::InQuad,
                              .onComplete = [](eng::DisplayObject& o) { o.removeSelf(); }});
    }
    // The cell counts as empty at once, while its picture takes another 500 ms to swell and fade
    // before removing itself.
    cell(p) = {};
  }
}

// The Unlock Switch's drop: every circle with an empty cell below falls one row.
void ClassicIntroScene::drop() {
  for (auto& tile : emptyTiles_) tile->removeSelf();
  emptyTiles_.clear();
  // Within a column the lower circle has to come first in the list; otherwise the one above would
  // overwrite its cell before it had moved on.
  for (CellPos from : S_fallingCells) {
    CellPos to{from.c, from.r + 1};
    cell(to) = std::move(cell(from));
    // Moving from a string leaves its content unspecified, so the source is reset explicitly to no
    // picture and "empty".
    cell(from) = {};
    app().transitions().to(owner(), cell(to).picture,
                           {.y = cellCentre(to).y, .time = 300, .easing = eng::Easing::OutExpo});
  }
}

// New circles appear at once, without a fade, and must come after the drop, since they overwrite
// whatever their cells hold.
void ClassicIntroScene::refill() {
  for (const RefillCell& fill : S_refillCells) {
    auto picture = addCircle(*board_, fill.at, fill.kind);
    board_->moveToBack(picture.get());  // under the switch and its hand
    cell(fill.at) = {picture, fill.kind};
  }
}

// --- the end ---

void ClassicIntroScene::endStep() {
  switchLine_->alpha = 0;
  // Hiding the board also hides the switch and its hand, but the ring is a child of the view and
  // needs its own line.
  board_->visible = false;
  ring_->visible = false;
  closing_->alpha = 1;
  countdown_->alpha = 1;
  payFirstCompletion();
  // Ticks 1 to 8 write 8 down to 1 and the ninth finishes, about 9 seconds after this step; the
  // tenth run is spare and is cancelled by finish.
  countdownTimer_ = app().timers().performWithDelay(owner(), S_countdownTick, [this] { autoSummary(); }, 10);
  app().module<Analytics>().logEvent("Tutorial Complete");
}

// Paid once per device: `seenIntro` is saved before the caps are added.
void ClassicIntroScene::payFirstCompletion() {
  auto& lib = app().module<Virarivi>();
  GlobalsRecord g = lib.globals();
  if (g.seenIntro == true) return;
  g.seenIntro = true;
  // Saving first means that a run broken off between the two steps loses the reward instead of
  // paying it twice.
  lib.saveGlobals(g);
  auto& sounds = app().module<Sounds>();
  sounds.play(sounds.priorityChannel, sounds.zyncapEarnedSound);
  app().log().debug("### sound zyncapEarnedSound");
  lib.addZynCaps(S_tutorialReward);
}

// This repeating timer does not go through at, so it has to test the flag itself.
void ClassicIntroScene::autoSummary() {
  if (stopped_) return;
  if (countdownValue_ > 0) {
    countdown_->setText(countdownText(countdownValue_));
    --countdownValue_;
  } else {
    finish();
  }
}

// Reached from the button at any moment or from the last tick. The flag is set before anything is
// cancelled, so neither a second press nor a late step gets through.
void ClassicIntroScene::finish() {
  if (stopped_) return;  // a second press before the change lands
  stopped_ = true;
  if (countdownTimer_) app().timers().cancel(countdownTimer_);
  for (auto& set : arrowSets_) set->visible = false;
  app().transitions().cancelOwner(owner());  // animations stop where they are
  app().timers().cancelOwner(owner());
  app().module<Analytics>().logEvent("Tutorial Skipped");
  app().scenes().gotoScene(scenes::careerHome);
}

// --- what tests and shots look at ---

std::array<std::array<std::string, S_introColumns>, S_introRows> ClassicIntroScene::boardKinds() const {
  std::array<std::array<std::string, S_introColumns>, S_introRows> kinds;
  for (int r = 0; r < S_introRows; ++r)
    for (int c = 0; c < S_introColumns; ++c) kinds[r][c] = cells_[r][c].kind;
  return kinds;
}

// Matches the beginning of the current text, so the countdown line is found by its first words
// whatever its number. The first match in creation order wins, and null means none.
eng::Text* ClassicIntroScene::text(const std::string& words) const {
  for (auto& t : texts_)
    if (t->text().rfind(words, 0) == 0) return t.get();
  return nullptr;
}

std::size_t ClassicIntroScene::frontCircles() const { return front_->numChildren(); }
std::size_t ClassicIntroScene::emptyTiles() const { return emptyTiles_.size(); }

void registerClassicIntroScene(eng::App& app) {
  app.scenes().registerScene(scenes::classicintro, [](eng::App& a) { return std::make_unique<ClassicIntroScene>(a); });
}

}  // namespace lintrel
