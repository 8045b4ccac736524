#include "board_test_support.hpp"

namespace boardtest {
namespace {

class ClockTest : public BoardTest {
 protected:
  int tickOf(const std::string& what) const {
    std::int64_t ms = seen.timeOf(what);
    return ms < 0 ? -1 : static_cast<int>(ms / 200);
  }
  const ClockState& tick(int n) const { return seen.ticks.at(static_cast<std::size_t>(n - 1)); }
  int soundTick(BoardSound s) const { return tickOf(lintrel::boardSoundName(s)); }
  // A "Double Bonus!" (a line of four) made by the clear pass of a move just before tick n.
  void doubleBonusAt(int n) {
    runToTick(n - 1);
    for (int x = 0; x < 4; ++x) game->grid().at(x, 4)->pieceType = "3";
    app.advanceMs(100);  // between two ticks
    game->clearAfterMoves(false);
    ASSERT_EQ(game->bonusTicksPending(), 5);
  }
  // Rows 0 and 2 (and 4) of one kind each, cleared as by the pass after a move: ten cells make a
  // "Quad Bonus!" of 25 ticks, fifteen a "Penta Bonus!" of 50.
  void clearRowsNow(bool withRow4 = false) {
    for (int x = 0; x < 5; ++x) {
      game->grid().at(x, 0)->pieceType = "2";
      game->grid().at(x, 2)->pieceType = "1";
      if (withRow4) game->grid().at(x, 4)->pieceType = "3";
    }
    game->clearAfterMoves(false);
  }
};

TEST_F(ClockTest, WithoutBonusTimeTheGameRuns494Ticks) {
  play(kQuietBoard);
  runToTick(494);
  EXPECT_EQ(soundTick(BoardSound::lowTimeSound), 459);
  EXPECT_EQ(tick(464).blink, ClockState::Blink::toRed);
  EXPECT_EQ(tick(468).blink, ClockState::Blink::toNormal);
  EXPECT_EQ(tick(469).blink, ClockState::Blink::toRed);
  EXPECT_EQ(tick(465).blink, ClockState::Blink::none);
  EXPECT_EQ(tick(460).blink, ClockState::Blink::none);  // 460 leaves 0 when divided by 5
  EXPECT_EQ(tickOf("switch cut"), 483);
  EXPECT_EQ(game->stageState(), StageState::started);
  EXPECT_EQ(seen.timeOf("timeUp"), 98800);
  EXPECT_EQ(seen.timeOf("clockStopped"), 98800);
  EXPECT_NEAR(tick(494).frontBarWidth, 6.66, 1e-6);
  app.advanceMs(1000);
  EXPECT_EQ(seen.ticks.size(), 494u);
}

TEST_F(ClockTest, ABonusMovesEveryThresholdFromTheNextTickOn) {
  play(kQuietBoard);
  doubleBonusAt(100);
  runToTick(101);
  EXPECT_TRUE(tick(100).frontBarGreen);
  EXPECT_NEAR(tick(100).frontBarWidth - tick(99).frontBarWidth, 5 * 1.61 - 1.61, 1e-9);
  EXPECT_FALSE(tick(101).frontBarGreen);
  EXPECT_EQ(game->bonusTicksTotal(), 5);
  runToTick(499);
  EXPECT_EQ(soundTick(BoardSound::lowTimeSound), 464);
  EXPECT_EQ(tickOf("switch cut"), 488);
  EXPECT_EQ(tickOf("timeUp"), 499);
  EXPECT_NEAR(tick(499).frontBarWidth, 6.66, 1e-6);  // the same width at time-up, with or without bonus
}

TEST_F(ClockTest, OnlyTheLaterBonusOfOneTickIsBooked) {
  play(kQuietBoard);
  doubleBonusAt(50);
  clearRowsNow();
  runToTick(51);
  EXPECT_EQ(game->bonusTicksTotal(), 25);
}

TEST_F(ClockTest, BonusAfterTheWarningPausesTheBlinkWithoutASecondSound) {
  play(kQuietBoard);
  runToTick(465);
  app.advanceMs(100);
  clearRowsNow();  // 25 ticks, booked at tick 466: the warning point moves to 484
  runToTick(490);
  EXPECT_EQ(seen.heardCount(BoardSound::lowTimeSound), 1);
  EXPECT_EQ(tick(464).blink, ClockState::Blink::toRed);
  for (int n = 466; n <= 483; ++n) EXPECT_EQ(tick(n).blink, ClockState::Blink::none) << n;
  EXPECT_TRUE(tick(470).backgroundRed);  // where the blink left it
  EXPECT_EQ(tick(484).blink, ClockState::Blink::toRed);
  EXPECT_EQ(tick(488).blink, ClockState::Blink::toNormal);
}

TEST_F(ClockTest, BonusAfterTheCutBringsTheSwitchBackOnlyAtTheEndOfARest) {
  play(kQuietBoard);
  runToTick(480);
  game->pressUnlock();  // its rest ends at tick 505
  runToTick(484);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::cut);
  clearRowsNow(true);
  ASSERT_EQ(game->bonusTicksPending(), 50);
  runToTick(490);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::cut);
  runToTick(505);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::ready);
  EXPECT_TRUE(seen.heard(BoardSound::dropSwitchEnableSound));
}

TEST_F(ClockTest, APausedClockStandsStill) {
  play(kQuietBoard);
  runToTick(10);
  game->pause();
  app.advanceMs(10000);
  EXPECT_EQ(game->clock().tick, 10);
  game->resume();
  app.advanceMs(2000);
  EXPECT_EQ(game->clock().tick, 20);
}

TEST_F(ClockTest, APauseAskedForDuringTheCountdownHoldsTheGame) {
  game = std::make_unique<BoardGame>(app, lintrel::classicPlayMode(), &seen, 1);
  game->loadLayout(kQuietBoard);
  game->pause();
  game->resume();
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::waiting);
  game->pause();
  game->start();
  app.advanceMs(5000);
  EXPECT_EQ(game->clock().tick, 0);
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::paused);
  game->resume();
  EXPECT_EQ(game->unlockSwitch(), UnlockSwitchState::ready);
  app.advanceMs(400);
  EXPECT_EQ(game->clock().tick, 2);
}

}  // namespace
}  // namespace boardtest
