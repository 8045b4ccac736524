/*
 * Plays games past the end of their clock and checks the Bonus Stage that follows. Boards are
 * stepped to tick 494 or to the summary, and the recorder's times and events are then compared.
 * The stage passes from started to gravitystarted after 2500 ms and makes its first drop 800 ms
 * later; it ends after that drop if nothing clears, and otherwise goes on to five.
 */
#include "board_test_support.hpp"

namespace boardtest {
namespace {

// Ticks come every 200 ms and the classic clock runs out on tick 494, at 98800 ms. That is exactly
// frame 2964, and the offsets compared for equality below are whole frames too.
constexpr std::int64_t kTimeUp = 494 * 200;

class BonusStageTest : public BoardTest {
 protected:
  // The 200000 ms limit keeps a game that never finishes from looping for ever.
  void runToEnd() {
    while (!game->finished() && app.clock().nowMs() < 200000) app.step();
  }
};

TEST_F(BonusStageTest, ABonusStageThatClearsNothingEndsAtOnce) {
  play(kQuietBoard);
  runToEnd();
  EXPECT_EQ(seen.timeOf("started"), kTimeUp);
  EXPECT_EQ(seen.timeOf("gravitystarted"), kTimeUp + 2500);
  EXPECT_EQ(seen.timeOf("gravitydropstarted"), kTimeUp + 3300);
  EXPECT_EQ(seen.timeOf("gravitydropended"), kTimeUp + 4100);
  EXPECT_EQ(seen.timeOf("gameOver"), kTimeUp + 5600);
  EXPECT_EQ(seen.counters, std::vector<std::string>{"X"});
  EXPECT_EQ(seen.timeOf("counterHidden"), kTimeUp + 5600);  // the "X" stands until the summary
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Gravity Bonus 0!"});
  EXPECT_TRUE(seen.heard(BoardSound::gameOverSound));
  EXPECT_TRUE(seen.heard(BoardSound::highScoreSound));
  EXPECT_EQ(game->score(), 0);
}

// The line in row 4 lies untouched through the whole clock, as no move or press starts a clearing
// pass. In the stage, it and the refilled lines give three circles a drop: 5 x 3 = 15 circles at
// 50 each make 750.
TEST_F(BonusStageTest, FiveDropsThatClearPayFiftyACircleOnce) {
  lintrel::PlayMode mode = lintrel::classicPlayMode();
  mode.drops.refillKinds = {"1"};
  mode.deal.redrawKinds = {"1"};  // a refilled "1" that completes a line stays a "1"
  auto rows = kQuietBoard;
  rows[4] = "1 1 1 5 6";
  play(rows, mode);
  runToTick(494);
  EXPECT_EQ(game->timings(), lintrel::kBonusStageTimings);
  runToEnd();
  EXPECT_EQ(seen.counters, (std::vector<std::string>{"4", "3", "2", "1"}));
  EXPECT_EQ(seen.heardCount(BoardSound::countdownBeepSound), 4);
  EXPECT_EQ(game->bonusDropPieces(), 15);
  EXPECT_EQ(game->score(), 750);
  EXPECT_EQ(seen.statuses.back(), "Gravity Bonus 750!");
  EXPECT_EQ(seen.timeOf("gravitydropended"), kTimeUp + 3300 + 5 * 800);
  EXPECT_EQ(seen.timeOf("counterHidden"), kTimeUp + 3300 + 5 * 800);  // no "X": the counter goes at once
  for (const auto& f : seen.floats) EXPECT_EQ(f.points, 50);
  EXPECT_EQ(game->timings(), lintrel::kNormalTimings);
}

TEST_F(BonusStageTest, ABonusStageRefillPlacesNoBomb) {
  lintrel::PlayMode mode = lintrel::classicPlayMode();
  mode.drops.refillKinds = {"16"};
  auto rows = kQuietBoard;
  rows[0] = ". . 7 8 9";
  play(rows, mode);
  runToTick(494);
  runUntil(kTimeUp + 2500 + 800 + 450);
  // The refill list holds only the bomb kind, yet a "4" stands in both gaps 450 ms into the first
  // drop.
  EXPECT_EQ(kind(0, 0), "4");
  EXPECT_EQ(kind(1, 0), "4");
  EXPECT_EQ(seen.timeOf("bombArmed"), -1);
}

TEST_F(BonusStageTest, ABombLitBeforeTimeUpBurstsUnderTimesUpAndPays) {
  lintrel::PlayMode mode = lintrel::classicPlayMode();
  mode.drops.refillKinds = {"16"};
  // With the switch-off tick cleared, the press at tick 490 (98000 ms) still starts a drop. Its
  // refill puts the bomb in the corner, where three neighbours pay the ordinary 200 each, not the
  // stage's 50.
  mode.clock.switchOffTick.reset();
  auto rows = kQuietBoard;
  rows[0] = ". 6 7 8 9";
  play(rows, mode);
  runToTick(490);
  game->pressUnlock();
  runUntil(kTimeUp + 2000);  // the fuse, lit at 98650, ends under "Time's Up"
  std::int64_t burst = seen.timeOf("bombBurst");
  EXPECT_GT(burst, kTimeUp);
  EXPECT_EQ(game->stageState(), StageState::started);
  EXPECT_EQ(game->score(), 600);
}

TEST_F(BonusStageTest, TouchesAndTheSwitchAreDeadFromTimeUp) {
  auto rows = kQuietBoard;
  rows[2] = "6 1 8 9 5";
  play(rows);
  runToTick(494);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::over);
  EXPECT_FALSE(game->touchBegan(game->imageAt(1, 2), {249, 505}));
  game->pressUnlock();
  game->resume();
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::over);
  EXPECT_EQ(seen.timeOf("dropStarted"), -1);
}

TEST_F(BonusStageTest, AHeldDragIsDroppedAtTimeUp) {
  auto rows = kQuietBoard;
  rows[2] = "6 1 8 9 5";
  play(rows);
  runToTick(493);
  game->touchBegan(game->imageAt(1, 2), {249, 505});
  // Time-up itself sends the piece home, so the release that follows has no drag to finish and
  // returns false.
  runToTick(494);
  EXPECT_EQ(seen.returnsHome, 1);
  EXPECT_FALSE(game->touchEnded(game->imageAt(1, 2), {300, 505}));
}

// A whole game from the deal: moves and presses all through the clock, then the Bonus Stage.
TEST_F(BonusStageTest, AWholeDealtGameRunsToItsSummary) {
  game = std::make_unique<BoardGame>(app, lintrel::classicPlayMode(), &seen, 2024);
  game->populateGrid();
  game->start();
  eng::Random moves(5);
  std::int64_t lastScore = 0;
  while (!game->finished() && app.clock().nowMs() < 200000) {
    app.step();
    // Moves, one every 90 frames (3 s), stop at time-up; the presses every 150 frames (5 s) go on
    // through the stage.
    if (app.clock().frame() % 90 == 0 && game->stageState() == StageState::notstarted) {
      int x = static_cast<int>(moves.range(0, 4)), y = static_cast<int>(moves.range(0, 4));
      swipe(x, y, static_cast<double>(moves.range(-60, 60)), static_cast<double>(moves.range(-60, 60)));
    }
    if (app.clock().frame() % 150 == 0) game->pressUnlock();
    EXPECT_GE(game->score(), lastScore);
    lastScore = game->score();
  }
  ASSERT_TRUE(game->finished());
  EXPECT_EQ(seen.stages, (std::vector<StageState>{StageState::started, StageState::gravitystarted,
                                                  StageState::gravitydropstarted, StageState::gravitydropended}));
  EXPECT_EQ(seen.gameOvers, 1);
  EXPECT_GT(game->score(), 0);
  EXPECT_EQ(app.timers().pendingFor(game->owner()), 0u);
  std::int64_t final = game->score();
  app.advanceMs(10000);
  EXPECT_EQ(game->score(), final);
}

}  // namespace
}  // namespace boardtest
