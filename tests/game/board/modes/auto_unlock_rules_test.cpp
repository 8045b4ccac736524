// The auto-unlock boards on the engine alone: the direction tables and the drag's step, the
// one-entry redraw, chains on literal boards, the Bonus Stage and the clocks.
#include <cmath>
#include <map>
#include <set>

#include "game/board/board_test_support.hpp"
#include "game/board/deal_rules.hpp"
#include "game/board/direction_rules.hpp"
#include "game/board/modes/auto_unlock.hpp"
#include "game/board/modes/unlocked.hpp"

namespace boardtest {
namespace {

using lintrel::Kind;
using lintrel::Step;

// Checks which way each kind of circle may move, how a drag becomes a step, and how auto-unlock
// games play out in time. The rule functions are called directly. The game tests start from a
// literal board, drag circles through the touch handlers or let the clock run, then read the grid,
// the score and what the recording observer heard. Layouts and refill lists are picked so that the
// wanted lines form, and expected times are sums of delays and 200 ms clock ticks.
std::string stepName(Step s) {
  static const char* names[] = {"E", "W", "N", "S", "NE", "NW", "SE", "SW"};
  // The names must stand in the order of the enum's values, which index them.
  return names[static_cast<int>(s)];
}

// Asks the table about every step and collects the allowed ones as a set, so a step too many fails
// a comparison as surely as one missing.
std::set<std::string> stepsOf(const lintrel::PieceTypeDirections& table, const Kind& kind) {
  std::set<std::string> out;
  for (Step s : lintrel::kAllSteps)
    if (table.allows(s, kind)) out.insert(stepName(s));
  return out;
}

TEST(DirectionTables, EachKindTakesExactlyTheStepsOfItsPicture) {
  const std::set<std::string> all{"E", "W", "N", "S", "NE", "NW", "SE", "SW"};
  const std::set<std::string> diagonals{"NE", "NW", "SE", "SW"};
  const std::map<Kind, std::set<std::string>> six{
      {"1", {"E", "W"}}, {"2", diagonals}, {"3", {"N", "S"}}, {"4", all}, {"13", {"W", "N", "S"}}, {"6", {"NW", "SE"}}};
  for (const auto& [kind, steps] : six) EXPECT_EQ(stepsOf(lintrel::sixColorDirections(), kind), steps) << kind;
  // A kind without an entry takes no step at all. The literal boards below still use such kinds as
  // filler that stays put.
  EXPECT_EQ(stepsOf(lintrel::sixColorDirections(), "5"), std::set<std::string>{});

  const std::map<Kind, std::set<std::string>> fourteen{
      {"1", {"E", "W"}},          {"2", diagonals},           {"3", {"N", "S"}},          {"4", all},
      {"5", {"NE", "SW"}},        {"6", {"NW", "SE"}},        {"7", {"NE", "NW", "SW"}},  {"8", {"NW", "SE", "SW"}},
      {"9", {"NE", "SE", "SW"}},  {"10", {"NE", "NW", "SE"}}, {"11", {"E", "N", "S"}},    {"12", {"E", "W", "S"}},
      {"13", {"W", "N", "S"}},    {"14", {"E", "W", "N"}}};
  for (const auto& [kind, steps] : fourteen)
    EXPECT_EQ(stepsOf(lintrel::fourteenColorDirections(), kind), steps) << kind;
  const std::map<Kind, std::set<std::string>> unlocked{{"1", {"E", "W"}}, {"2", diagonals}, {"3", {"N", "S"}}, {"4", all}};
  for (const auto& [kind, steps] : unlocked) EXPECT_EQ(stepsOf(lintrel::unlockedDirections(), kind), steps) << kind;
  EXPECT_EQ(stepsOf(lintrel::unlockedDirections(), "13"), std::set<std::string>{});
  // The kinds both boards deal move alike on both.
  for (const Kind& k : lintrel::sixColorSet())
    EXPECT_EQ(stepsOf(lintrel::sixColorDirections(), k), stepsOf(lintrel::fourteenColorDirections(), k)) << k;
}

// dx, dy at a given angle (degrees as the game reckons them, with 3.14 for pi).
std::pair<double, double> at(double degrees, double sx, double sy) {
  // Dividing by the same 3.14 keeps the case's degrees equal to the degrees the game works out;
  // true pi would shift the cases that lie 0.1 from a limit.
  double r = degrees * 3.14 / 180.0;
  return {sx * 100 * std::cos(r), sy * 100 * std::sin(r)};
}

// The signs pick the quadrant, with y growing downwards, and the angle picks the band: up to 25
// degrees is horizontal, from 65 vertical, between them diagonal. So 26 degrees with sx 1 and sy
// -1 is north-east, while 24.9 with sx -1 is plain west.
TEST(DirectionTables, TheDragsStepFollowsTheAngleRule) {
  struct Case {
    double degrees, sx, sy;
    std::optional<Step> step;
  } cases[] = {
      {0, 1, 1, std::nullopt},    // level: no vertical travel
      {90, 1, 1, std::nullopt},   // no horizontal travel
      {10, 1, 1, Step::E},        {24.9, -1, 1, Step::W},   {25.1, 1, 1, Step::SE},  {26, 1, -1, Step::NE},
      {45, -1, -1, Step::NW},     {64.9, -1, 1, Step::SW},  {65.1, 1, 1, Step::S},   {80, 1, -1, Step::N},
  };
  for (const Case& c : cases) {
    auto [dx, dy] = at(c.degrees, c.sx, c.sy);
    if (c.degrees == 0) dy = 0;
    // With 3.14 for pi the cosine at 90 degrees is about 0.0008, which would leave a dx of 0.08
    // instead of none.
    if (c.degrees == 90) dx = 0;
    EXPECT_EQ(lintrel::dragStep(dx, dy), c.step) << c.degrees << " " << c.sx << " " << c.sy;
  }
  // Exactly 25 and exactly 65 (as the game computes the angle) are horizontal and vertical.
  EXPECT_EQ(lintrel::dragStep(100, 100 * std::tan(25 * 3.14 / 180.0) * 0.999999), Step::E);
  // The factor shortens dx, so the angle falls a hair above 65; on dy in the line before it falls
  // a hair below 25. Rounding then cannot tip either case into the diagonal band.
  EXPECT_EQ(lintrel::dragStep(100 / std::tan(65 * 3.14 / 180.0) * 0.999999, 100), Step::S);
}

// The results are those of a forward walk that removes an entry and then steps on, past the one
// that slid into its place. From 4 4 4 it takes the first, skips the second and takes the third,
// leaving one; from 1 2 1 it skips the 2 and takes both 1s.
TEST(DirectionTables, RemovingByValueTakesOneOfTwoNeighbouringEntries) {
  struct Case {
    std::vector<Kind> list;
    Kind kind;
    std::vector<Kind> left;
  } cases[] = {
      {{"4", "4", "13", "6"}, "4", {"4", "13", "6"}},
      {{"4", "4", "13", "6"}, "13", {"4", "4", "6"}},
      {{"4", "4", "4"}, "4", {"4"}},
      {{"1", "2", "3"}, "2", {"1", "3"}},
      {{"1", "2", "1"}, "1", {"2"}},
      {{"4"}, "4", {}},
      {{}, "4", {}},
  };
  for (auto& c : cases) {
    auto list = c.list;
    lintrel::removeByValueSkippingNext(list, c.kind);
    EXPECT_EQ(list, c.left);
  }
}

class AutoUnlockTest : public BoardTest {
 protected:
  // Drags from an offset on the circle's picture along a path.
  void dragFrom(int x, int y, double startDx, double startDy, double dx, double dy) {
    const GridPiece* p = game->grid().at(x, y);
    // The start is an offset from the circle's home, kept apart from the travel, so a test can
    // begin a drag anywhere on the picture without changing its direction.
    lintrel::BoardPoint s{p->home().x + startDx, p->home().y + startDy};
    game->touchBegan(p->image, s);
    game->touchMoved(p->image, {s.x + dx / 2, s.y + dy / 2});
    game->touchEnded(p->image, {s.x + dx, s.y + dy});
  }
  // The limit keeps a game that never finishes from hanging the test. It is a time on the app's
  // clock, not the length of this game, so games played one after another in a test share it.
  void runToEnd() {
    while (!game->finished() && app.clock().nowMs() < 400000) app.step();
  }
};

TEST_F(AutoUnlockTest, TheStepComesFromTheFingersPathWhereverItBeganOnThePicture) {
  auto rows = kQuietBoard;
  // A 2 moves on the diagonals alone. Measured from the centre the release would be 90 across and
  // 30 down, about 18 degrees, which reads as east and would be refused; the finger's own path of
  // 40 and 40 gives 45 degrees.
  rows[2] = "6 2 8 9 5";
  play(rows, lintrel::superGPlayMode());
  // Begun right of the centre, released 40 right and 40 down of where it began: south-east, though
  // the release lies far east of the centre.
  dragFrom(1, 2, 50, -10, 40, 40);
  EXPECT_EQ(kind(2, 3), "2");
  EXPECT_EQ(kind(1, 2), "13");  // what stood south-east traded places
}

TEST_F(AutoUnlockTest, ARefusedDragSaysSoAndRunsNoClearPass) {
  // A drag is refused for one of two reasons. A tap or an exactly level or upright drag gives no
  // step, even for a 1 or a 3 that moves along that line. Otherwise the step is one the kind does
  // not take: 60 across and 10 down is about 9 degrees, so east, which a 13 lacks.
  struct Case {
    const char* name;
    Kind kind;
    double dx, dy;
  } cases[] = {
      {"a tap", "4", 0, 0},           {"a level drag of a 1", "1", 60, 0}, {"a straight drag of a 3", "3", 0, 60},
      {"a 13 dragged east", "13", 60, 10}, {"a 6 dragged north-east", "6", 40, -40}, {"a 6 dragged west", "6", -60, 5},
      {"a 1 dragged at 40 degrees", "1", 60, 50}, {"a 3 dragged at 20 degrees", "3", 60, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh observer for each case, since the statuses are compared as a whole list and the
    // returns home as a total.
    seen = RecordingObserver(app);
    auto rows = kQuietBoard;
    rows[2] = std::string("6 7 ") + c.kind + " 9 5";
    play(rows, lintrel::superGPlayMode());
    auto before = board();
    dragFrom(2, 2, 0, 0, c.dx, c.dy);
    EXPECT_EQ(seen.statuses, std::vector<std::string>{"Oops! Invalid Move"});
    EXPECT_EQ(board(), before);
    // A clear pass that finds nothing plays the move sound, so silence here shows that no pass
    // ran.
    EXPECT_FALSE(seen.heard(BoardSound::movePieceSound));
    EXPECT_EQ(seen.returnsHome, 1);
  }
}

TEST_F(AutoUnlockTest, AMoveOverTheEdgeGoesHomeSilentlyAndTheClearPassStillRuns) {
  auto rows = kQuietBoard;
  rows[2] = "6 7 8 9 1";
  play(rows, lintrel::superGPlayMode());
  // The 5 down matters: an exactly level drag gives no step and would end in the refusal instead
  // of a move over the edge.
  dragFrom(4, 2, 0, 0, 60, 5);
  EXPECT_TRUE(seen.statuses.empty());
  EXPECT_TRUE(seen.heard(BoardSound::movePieceSound));
  EXPECT_EQ(board(), rows);
}

// A player's clear pays by the tier and drops twice; the refill comes after refillDelay and the
// re-check after recheckDelay, paying 50 a circle as "Gravity Bonus" with no tier, and dropping on.
TEST_F(AutoUnlockTest, AClearRunsAChainThatPaysFiftyACircleWithoutATier) {
  lintrel::PlayMode mode = lintrel::turbo6PlayMode();
  // With a single kind to draw, the refill is known in advance, and a cell that shows another kind
  // must have been redrawn.
  mode.drops.refillKinds = {"9"};
  // The 6s are laid out for a second line. The drag moves one to (3, 4), beside the one at (4, 4);
  // when columns 0 to 2 fall by one, the 6 from (2, 3) lands at (2, 4) and completes it.
  std::vector<std::string> rows = {
      "5 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 6 14 10", "1 1 6 1 6",
  };
  play(rows, mode);
  // The clear happens inside the drag, before the clock moves, so both delays count from here.
  std::int64_t t = app.clock().nowMs();
  dragFrom(3, 4, 0, 0, -60, 5);  // the "1" west: row 4 reads 1 1 1
  EXPECT_EQ(game->score(), 600);
  ASSERT_EQ(seen.floats.size(), 3u);
  for (const auto& f : seen.floats) EXPECT_EQ(f.points, 200);
  EXPECT_TRUE(seen.heard(BoardSound::singleScoreSound));
  EXPECT_EQ(std::count_if(seen.log.begin(), seen.log.end(), [](auto& e) { return e.what == "dropStarted"; }), 2);
  // The circles above fell; the top row waits for its refill.
  EXPECT_EQ(board()[4], "11 12 6 6 6");
  EXPECT_EQ(board()[0], ". . . 8 9");
  // Stopping just before the due time and then on it pins the delay from both sides; the re-check
  // below is tested the same way.
  runUntilBefore(t + 200);
  EXPECT_EQ(kind(0, 0), "empty");
  runUntil(t + 200);
  EXPECT_EQ(kind(0, 0), "9");
  EXPECT_EQ(kind(1, 0), "9");
  EXPECT_NE(kind(2, 0), "9");  // it would have completed a line
  runUntilBefore(t + 400);
  EXPECT_EQ(game->score(), 600);
  runUntil(t + 400);
  // The three 6s add 3 times 50 to the 600 of the player's clear.
  EXPECT_EQ(game->score(), 750);
  ASSERT_EQ(seen.floats.size(), 6u);
  for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(seen.floats[i].points, 50);
  EXPECT_EQ(seen.statuses.back(), "Gravity Bonus 150!");
  // Still the one from the player's clear: the chain's line of three makes no score sound.
  EXPECT_EQ(seen.heardCount(BoardSound::singleScoreSound), 1);
  EXPECT_EQ(std::count_if(seen.log.begin(), seen.log.end(), [](auto& e) { return e.what == "dropStarted"; }), 4);
  for (const char* tier : {"Double Bonus!", "Triple Bonus!", "Quad Bonus!", "Penta Bonus!"})
    EXPECT_EQ(std::count(seen.statuses.begin(), seen.statuses.end(), tier), 0) << tier;
}

TEST_F(AutoUnlockTest, AMoveThatClearsNothingPlaysTheMoveSoundAndDropsNothing) {
  auto rows = kQuietBoard;
  rows[2] = "6 7 4 9 5";
  play(rows, lintrel::superGPlayMode());
  dragFrom(2, 2, 0, 0, 60, 5);
  EXPECT_TRUE(seen.heard(BoardSound::movePieceSound));
  EXPECT_EQ(seen.timeOf("dropStarted"), -1);
  EXPECT_EQ(kind(3, 2), "4");  // the trade stands
  // A refill or a re-check still to come would count as a further timer.
  EXPECT_EQ(app.timers().pendingFor(game->owner()), 1u);  // the clock only
}

// Only the stage's own drops count it, and each stage circle is paid once, through the stage total.
TEST_F(AutoUnlockTest, TheBonusStageCountsItsOwnDropsAndPaysEachCircleOnce) {
  lintrel::PlayMode mode = lintrel::superGPlayMode();
  // The redraw list has to be 1s as well. Otherwise the third refill, which would complete a line,
  // would be drawn as another kind and the stage would run dry after its first clear.
  mode.drops.refillKinds = mode.drops.closingRefillKinds = mode.deal.redrawKinds = {"1"};
  auto rows = kQuietBoard;
  rows[4] = "1 1 1 5 6";  // dealt boards may hold a line; nothing checks them before the stage
  play(rows, mode);
  // Time is up on tick 494 at 200 ms a tick. The sum can be compared with the observer's times as
  // they are because the game starts at 0 on the app's clock.
  constexpr std::int64_t kTimeUp = 494 * 200;
  runToTick(494);
  EXPECT_EQ(game->timings(), lintrel::kBonusStageTimings);
  runToEnd();
  EXPECT_EQ(seen.counters, (std::vector<std::string>{"4", "3", "2", "1"}));
  EXPECT_EQ(seen.heardCount(BoardSound::countdownBeepSound), 4);
  // Five clears of three circles. At 50 each they make the 750 below, and a circle also paid as it
  // cleared would push the score past that.
  EXPECT_EQ(game->bonusDropPieces(), 15);
  EXPECT_EQ(game->score(), 750);
  EXPECT_EQ(game->curentDropScore(), 0);
  EXPECT_EQ(std::count(seen.statuses.begin(), seen.statuses.end(), "Gravity Bonus 750!"), 1);
  EXPECT_EQ(seen.timeOf("gravitydropended"), kTimeUp + 3300 + 5 * 800);
  EXPECT_EQ(seen.timeOf("gameOver"), kTimeUp + 3300 + 5 * 800 + 1500);
  EXPECT_EQ(game->timings(), lintrel::kNormalTimings);
  EXPECT_EQ(app.timers().pendingFor(game->owner()), 0u);
}

TEST_F(AutoUnlockTest, ABonusStageThatFindsNothingEndsAtOnceWithoutAMark) {
  play(kQuietBoard, lintrel::superGPlayMode());
  constexpr std::int64_t kTimeUp = 494 * 200;
  runToEnd();
  // The same 3300 ms lead as above with one pass of 800 ms instead of five. The counter is told to
  // hide although none was shown.
  EXPECT_EQ(seen.timeOf("gravitydropended"), kTimeUp + 4100);
  EXPECT_TRUE(seen.counters.empty());
  EXPECT_EQ(seen.timeOf("counterHidden"), kTimeUp + 4100);
  EXPECT_EQ(game->score(), 0);
}

// A chain running at time-up finishes under the overlay and is paid as in play; it does not count
// the stage.
TEST_F(AutoUnlockTest, AChainRunningAtTimeUpIsPaidAsInPlay) {
  lintrel::PlayMode mode = lintrel::superGPlayMode();
  mode.drops.refillKinds = mode.deal.redrawKinds = {"1"};  // every refill of the top row makes a line
  // Another kind for the closing refill lets the chain run dry; with 1s here too, each refill
  // would make the next line.
  mode.drops.closingRefillKinds = {"7"};
  mode.clock.ticks = 20;
  // Has to come down with the shortened clock, as the usual low-time tick of 459 would lie far
  // beyond its end.
  mode.clock.lowTimeTick = 15;
  std::vector<std::string> rows = {"1 1 12 1 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"};
  play(rows, mode);
  dragFrom(3, 0, 0, 0, -60, 5);
  runToEnd();
  ASSERT_TRUE(game->finished());
  // Searching backwards from position 0 tests for a prefix. Totals of 0 are left out because they
  // pay nothing, and more than one must remain, so the chain went on past its first re-check.
  EXPECT_GT(std::count_if(seen.statuses.begin(), seen.statuses.end(),
                          [](auto& s) { return s.rfind("Gravity Bonus ", 0) == 0 && s != "Gravity Bonus 0!"; }),
            1);
  EXPECT_EQ(app.timers().pendingFor(game->owner()), 0u);
  // 200 is a circle of the player's clear and 50 one of the chain; no third price may appear
  // around time-up.
  for (const auto& f : seen.floats) EXPECT_TRUE(f.points == 200 || f.points == 50);
}

// The six-colour boards blink for their last 30 ticks, from 464 to 494, the fourteen-colour ones
// for just 3, from 984 to 987, long after their low-time sound at 918.
TEST_F(AutoUnlockTest, TheClocksWarnBlinkAndEndOnTheirTicks) {
  struct Case {
    const char* name;
    lintrel::PlayMode mode;
    int lowTime, firstBlink, end;
  } cases[] = {
      {"Super-G", lintrel::superGPlayMode(), 459, 464, 494},
      {"Turbo-6", lintrel::turbo6PlayMode(), 459, 464, 494},
      {"Crazy-G", lintrel::crazyGPlayMode(), 918, 984, 987},
      {"Turbo-14", lintrel::turbo14PlayMode(), 918, 984, 987},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen = RecordingObserver(app);
    play(kQuietBoard, c.mode);
    // The games follow each other on one clock, so times are measured from the start of each.
    std::int64_t t0 = app.clock().nowMs();
    runToTick(c.end);
    EXPECT_EQ(seen.timeOf("lowTimeSound") - t0, c.lowTime * 200);
    int firstBlink = 0;
    // The blink turns red again and again, so the search stops at the first such tick.
    for (const ClockState& tick : seen.ticks)
      if (tick.blink == ClockState::Blink::toRed) {
        firstBlink = tick.tick;
        break;
      }
    EXPECT_EQ(firstBlink, c.firstBlink);
    EXPECT_EQ(seen.timeOf("timeUp") - t0, c.end * 200);
    // The bar is 802 wide at the start and has lost one step by the first tick.
    EXPECT_EQ(seen.ticks.front().frontBarWidth, 802 - c.mode.clock.barStep);
    game->end();
  }
}

TEST_F(AutoUnlockTest, TurboBoardsPlayFastRunTheStageAtItsPaceAndGetTheirPaceBack) {
  for (auto mode : {lintrel::turbo6PlayMode(), lintrel::turbo14PlayMode()}) {
    seen = RecordingObserver(app);
    play(kQuietBoard, mode);
    EXPECT_EQ(game->timings(), lintrel::TurboTimings);
    // Time is up on the tick after the clock's last counted one, and the stage's timings are in
    // place by then.
    runToTick(mode.clock.ticks + 1);
    EXPECT_EQ(game->timings(), lintrel::kBonusStageTimings);
    runToEnd();
    // The pace that comes back is the mode's own, not the normal timings that a Super-G game
    // returns to.
    EXPECT_EQ(game->timings(), lintrel::TurboTimings);
  }
}

TEST_F(AutoUnlockTest, TheFourteenColourBoardsSoundEveryDropInPlayOnly) {
  lintrel::PlayMode mode = lintrel::crazyGPlayMode();
  mode.drops.refillKinds = {"9"};
  std::vector<std::string> rows = {
      "5 6 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 6 14 10", "1 1 6 1 6",
  };
  play(rows, mode);
  dragFrom(3, 4, 0, 0, -60, 5);
  // One clear drops twice, and each drop sounds. The clock has not moved since the drag, so no
  // chain adds to the count.
  EXPECT_EQ(seen.heardCount(BoardSound::dropSwitchSound), 2);
  game->end();

  seen = RecordingObserver(app);
  play(rows, lintrel::superGPlayMode());
  dragFrom(3, 4, 0, 0, -60, 5);
  EXPECT_FALSE(seen.heard(BoardSound::dropSwitchSound));
}

TEST(AutoUnlockModes, DealFromTheirListsAndHaveNoSwitchOrBomb) {
  for (const auto& m : {lintrel::superGPlayMode(), lintrel::turbo6PlayMode(), lintrel::crazyGPlayMode(),
                        lintrel::turbo14PlayMode()}) {
    SCOPED_TRACE(m.sceneKey);
    EXPECT_FALSE(m.hasUnlockSwitch());
    EXPECT_FALSE(m.drops.bombKind.has_value());
    // All five lists are searched, since a kind can reach the board through the deal, either of
    // its redraws, or either refill.
    for (const auto* list : {&m.deal.kinds, &m.deal.redrawKinds, &m.deal.fixKinds, &m.drops.refillKinds,
                             &m.drops.closingRefillKinds})
      EXPECT_EQ(std::count(list->begin(), list->end(), "16"), 0);
  }
  // The sizes count entries, not kinds, so a repeated entry gained or lost fails here even when
  // the set of kinds stays the same.
  EXPECT_EQ(lintrel::superGPlayMode().drops.refillKinds.size(), 11u);
  EXPECT_EQ(lintrel::crazyGPlayMode().drops.refillKinds.size(), 19u);
  EXPECT_EQ(lintrel::crazyGPlayMode().deal.fixKinds.size(), 12u);
  EXPECT_EQ(lintrel::turbo14PlayMode().ruleLine, lintrel::crazyGPlayMode().ruleLine);
}

// The second pass of the deal never redraws into "1", "2" or "3": over many deals, every cell the
// second pass changed holds a kind of the fix list.
TEST_F(AutoUnlockTest, TheDealsSecondPassDrawsOnlyFromTheFixList) {
  for (auto mode : {lintrel::superGPlayMode(), lintrel::crazyGPlayMode()}) {
    SCOPED_TRACE(mode.sceneKey);
    const std::set<Kind> fix(mode.deal.fixKinds.begin(), mode.deal.fixKinds.end());
    int changed = 0;
    for (int seed = 1; seed <= 300; ++seed) {
      // The deal is carried out by hand, step by step, so that the board can be read between its
      // two passes. The seed makes a failing deal repeatable.
      BoardGame g(app, mode, nullptr, seed);
      for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y) g.grid().set(x, y, g.getRandomPiece(x, y));
      g.cleanGrid(false);
      // Copied after the first pass, because that pass may draw kinds outside the fix list and its
      // changes must not be counted.
      std::map<std::pair<int, int>, Kind> before;
      for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y) before[{x, y}] = g.grid().kindAt(x, y);
      g.cleanGrid(true);
      for (int x = 0; x <= 4; ++x)
        for (int y = 0; y <= 4; ++y)
          if (g.grid().kindAt(x, y) != before[{x, y}]) {
            ++changed;
            EXPECT_TRUE(fix.count(g.grid().kindAt(x, y))) << g.grid().kindAt(x, y);
          }
    }
    // Without a single changed cell the check in the loop would pass having tested nothing, so the
    // six-kind deal must show at least one.
    if (mode.deal.kinds.size() == 6) {
      EXPECT_GT(changed, 0);  // fourteen kinds seldom reach the second pass
    }
  }
}

}  // namespace
}  // namespace boardtest
