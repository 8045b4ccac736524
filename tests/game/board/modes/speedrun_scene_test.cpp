// Speed Run on its own screen: a clock of 123 ticks at turbo pace that takes no bonus time, and an
// Unlock Switch that rests 1.5 s and stays usable to the last tick.
#include "powerup_boards_support.hpp"

namespace powerupboards {
namespace {

using lintrel::StageState;

class SpeedRunSceneTest : public ::testing::Test {
 protected:
  PowerupBoardDevice device;
  std::int64_t clockStart = 0;

  void openAndPlay() { clockStart = device.openAndPlay("playspeedrun") + 7200; }
  int tiles() { return device.pictures("assets/themes/material/cell_image.png"); }
};

TEST_F(SpeedRunSceneTest, TimeIsUpOnTheHundredAndTwentyFourthTickWithAWarningThreeSecondsBefore) {
  openAndPlay();
  EXPECT_EQ(device.game().timings(), lintrel::TurboTimings);
  device.runUntilBefore(clockStart + 124 * 200);
  EXPECT_EQ(device.game().stageState(), StageState::notstarted);
  EXPECT_EQ(device.sounds("lowTimeSound"), 1);
  EXPECT_EQ(device.game().clock().frontBarWidth, 802 - 123 * 6);
  device.step();
  EXPECT_EQ(device.game().stageState(), StageState::started);
  EXPECT_EQ(device.game().clock().frontBarWidth, 58);
  EXPECT_TRUE(device.shows("Time's Up"));
}

TEST_F(SpeedRunSceneTest, TheSwitchRestsOneAndAHalfSecondsUpToTheLastTickAndStaysOffAfterTimeUp) {
  openAndPlay();
  device.pressUnlock();
  device.wait(1400);
  EXPECT_FALSE(device.game().unlockEnabled());
  device.wait(150);
  EXPECT_TRUE(device.game().unlockEnabled());
  device.runUntil(clockStart + 121 * 200);  // no tick of the clock cuts the switch
  EXPECT_TRUE(device.game().unlockEnabled());
  device.pressUnlock();  // its rest ends after time-up
  device.runUntil(clockStart + 124 * 200 + 3000);
  EXPECT_FALSE(device.game().unlockEnabled());
  EXPECT_NE(device.game().stageState(), StageState::notstarted);
}

TEST_F(SpeedRunSceneTest, ADropLeavesTheEmptyCellTilesUntilTheRefill) {
  openAndPlay();
  device.game().removePieceAt(1, 1);
  device.game().removePieceAt(3, 4);
  device.step();
  ASSERT_EQ(tiles(), 2);
  device.pressUnlock();
  device.wait(100);  // the circles fall; the refill comes 200 ms after the press
  EXPECT_EQ(tiles(), 2);
  device.wait(150);  // and the drop's clear pass at 400 ms
  EXPECT_EQ(tiles(), 0);
}

TEST_F(SpeedRunSceneTest, ARestartedGamePlaysAtTurboPaceAgain) {
  openAndPlay();
  device.tapCentre(device.board()->hud().pauseButton());
  device.tapText("Restart");
  device.wait(500);
  ASSERT_EQ(device.current(), "playspeedrun");
  device.runUntil(device.now() + 7200);
  EXPECT_EQ(device.game().timings(), lintrel::TurboTimings);
  EXPECT_EQ(device.game().dropRest(), 1500);
}

}  // namespace
}  // namespace powerupboards
