// The timed Patterns clock: 986 ticks and bonus time, the low-time sound and the later blink, and
// the summary at once; the endless game has no clock at all.
#include <algorithm>

#include "game/board/board_test_support.hpp"
#include "game/board/modes/patterns.hpp"

namespace boardtest {
namespace {

// Two blanks and circles that complete nothing: the clock runs on untouched.
const std::vector<std::string> kWaitingBoard = {
    "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 20 3 1 2", "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 20",
};

class PatternsClockTest : public BoardTest {};

TEST_F(PatternsClockTest, WithoutBonusTheGameEndsOnThe987thTickWithNoTimeUp) {
  play(kWaitingBoard, lintrel::patternsTimedPlayMode());
  std::int64_t t0 = app.clock().nowMs();
  // Nothing is swiped on this board, so no bonus is earned and the limit stays put: tick 986 is
  // the last one in play and the next one ends the game.
  runToTick(986);
  EXPECT_FALSE(game->finished());
  EXPECT_NEAR(game->clock().frontBarWidth, 13.2, 1e-6);
  runToTick(987);
  EXPECT_TRUE(game->finished());
  EXPECT_EQ(seen.gameOvers, 1);
  EXPECT_EQ(seen.timeOf("timeUp"), -1);
  // A tick lasts 200 ms, so the clock stops 987 * 200 = 197400 ms after the start and the low-time
  // sound falls at 918 * 200 = 183600 ms.
  EXPECT_EQ(seen.timeOf("clockStopped") - t0, 987 * 200);
  EXPECT_EQ(seen.heardCount(BoardSound::lowTimeSound), 1);
  EXPECT_EQ(seen.timeOf("lowTimeSound") - t0, 918 * 200);
  auto firstRed = std::find_if(seen.ticks.begin(), seen.ticks.end(),
                               [](const ClockState& c) { return c.blink == ClockState::Blink::toRed; });
  ASSERT_NE(firstRed, seen.ticks.end());
  EXPECT_EQ(firstRed->count, 984);
  // The sound at tick 918 comes without a blink: the first 980 recorded ticks must show none, and
  // red first appears at count 984.
  EXPECT_TRUE(std::none_of(seen.ticks.begin(), seen.ticks.begin() + 980,
                           [](const ClockState& c) { return c.blink != ClockState::Blink::none; }));
}

TEST_F(PatternsClockTest, AFifteenCirclePatternMovesTheLimitAndBothWarningsOutBy50Ticks) {
  std::vector<std::string> rows = {
      "2_locked 2_locked 2_locked 2_locked 2_locked 2_locked",
      "2_locked 2_locked 2_locked 2_locked 2_locked 2_locked",
      "2_locked 2_locked 1 1 1 3",
      "1 3 1 3 1 3",
      "20 3 1 3 1 3",
      "3 2 3 1 3 1",
  };
  play(rows, lintrel::patternsTimedPlayMode());
  std::int64_t t0 = app.clock().nowMs();
  runToTick(10);
  swipe(1, 5, -40, -40);  // the 2 fills the last blank: 15 circles
  // Fourteen 2s were locked beforehand, so this fill makes fifteen. The 50 ticks are still pending
  // here; the front bar is green at tick 11 and no longer at tick 12.
  EXPECT_EQ(game->bonusTicksPending(), 50);
  runToTick(11);
  EXPECT_TRUE(seen.ticks.back().frontBarGreen);
  runToTick(12);
  EXPECT_FALSE(seen.ticks.back().frontBarGreen);
  // Tick 1000 lies after the moved sound (968) and before the moved end (1037); tick 2000 is past
  // both.
  runToTick(1000);
  EXPECT_EQ(seen.timeOf("lowTimeSound") - t0, (918 + 50) * 200);
  runToTick(2000);
  EXPECT_TRUE(game->finished());
  EXPECT_EQ(seen.timeOf("clockStopped") - t0, (987 + 50) * 200);
}

TEST_F(PatternsClockTest, TheEndlessGameHasNoClockAndEndsStraightToTheSummary) {
  play(kWaitingBoard, lintrel::patternsEndlessPlayMode());
  // Ten minutes is about three times the length of an untouched timed game, so a clock running
  // here would show in the ticks or finish the game.
  runUntil(600000);
  EXPECT_TRUE(seen.ticks.empty());
  EXPECT_FALSE(game->finished());
  game->endGame();
  EXPECT_TRUE(game->finished());
  EXPECT_EQ(seen.gameOvers, 1);
  EXPECT_EQ(seen.timeOf("timeUp"), -1);
  EXPECT_TRUE(seen.heard(BoardSound::highScoreSound));
}

}  // namespace
}  // namespace boardtest
