// The countdown that opens every game: its numbers, its sounds, the start of play, and a pause
// asked for before play.
#include "play_test_support.hpp"

namespace playtest {
namespace {

// Each test gets a fresh device, so sound counts start from zero.
class PlayCountdownTest : public ::testing::Test {
 protected:
  PlayDevice device;
};

TEST_F(PlayCountdownTest, NumbersEveryTwelveHundredMsThenPlayAtSevenPointTwoSeconds) {
  std::int64_t t0 = device.openBoard();
  PlayScene& board = device.scene();
  EXPECT_TRUE(device.shows("Get Ready!"));
  EXPECT_TRUE(device.shows("Match 3 or more."));
  EXPECT_FALSE(board.hud().pieceLayer().visible);
  EXPECT_FALSE(board.hud().pauseButton().isEnabled());
  EXPECT_FALSE(board.hud().unlockSwitch()->isEnabled());
  EXPECT_FALSE(board.hud().drawerButton().isEnabled());
  EXPECT_FLOAT_EQ(board.hud().drawerButton().alpha, 0.7f);

  for (int shown = 5; shown >= 1; --shown) {
    // The first number waits one full step: "5" is due at 1200 ms, "1" at 6000, and play follows
    // one step later at 7200.
    std::int64_t due = t0 + (6 - shown) * 1200;
    device.runUntilBefore(due);
    // Checking on both sides of the due time catches a beep that is early as well as one that is
    // late: before "3" there are two beeps, at it three.
    EXPECT_EQ(device.sounds("countdownBeepSound"), 5 - shown) << "before " << shown;
    device.runUntil(due);
    EXPECT_TRUE(device.shows(std::to_string(shown))) << shown;
    EXPECT_EQ(device.sounds("countdownBeepSound"), 6 - shown);
    EXPECT_FALSE(board.game().started());
  }
  device.runUntilBefore(t0 + 7200);
  EXPECT_FALSE(board.game().started());
  EXPECT_EQ(device.sounds("startGameSound"), 0);

  device.runUntil(t0 + 7200);
  EXPECT_TRUE(board.game().started());
  EXPECT_EQ(device.sounds("startGameSound"), 1);
  EXPECT_FALSE(device.shows("Get Ready!"));
  EXPECT_FALSE(device.shows("Match 3 or more."));
  EXPECT_FALSE(device.shows("1"));
  EXPECT_TRUE(board.hud().pieceLayer().visible);
  EXPECT_TRUE(board.hud().pauseButton().isEnabled());
  EXPECT_TRUE(board.hud().unlockSwitch()->isEnabled());
  EXPECT_TRUE(board.hud().drawerButton().isEnabled());
  EXPECT_FLOAT_EQ(board.hud().drawerButton().alpha, 1.0f);
  // Play starts with its own sound, so the beeps stay at one per number.
  EXPECT_EQ(device.sounds("countdownBeepSound"), 5);

  // The clock's first tick comes 200 ms into play.
  device.runUntilBefore(t0 + 7400);
  EXPECT_EQ(board.game().clock().tick, 0);
  device.runUntil(t0 + 7400);
  EXPECT_EQ(board.game().clock().tick, 1);
}

TEST_F(PlayCountdownTest, TouchesBeforePlayAreIgnored) {
  std::int64_t t0 = device.openBoard();
  PlayScene& board = device.scene();
  // Replaces the dealt pieces with known ones, so that the swipe at (0,0) takes a "1", which moves
  // sideways.
  ASSERT_TRUE(board.game().loadLayout({"1 2 3 1 2", "2 3 1 2 3", "3 1 2 3 1", "1 2 3 1 2", "2 3 1 2 3"}));
  auto before = lintrel::layoutRows(board.game().grid());
  // Falls between "4" at 2400 ms and "3" at 3600, well inside the countdown.
  device.runUntil(t0 + 3000);
  device.swipe(0, 0, 60, 0);
  device.swipe(2, 2, 0, 60);
  EXPECT_EQ(lintrel::layoutRows(board.game().grid()), before);
  EXPECT_EQ(device.sounds("movePieceSound"), 0);
  EXPECT_EQ(board.game().clock().tick, 0);

  // The same touch in play moves the piece.
  device.runUntil(t0 + 7200);
  // Repeating the swipe shows that it does reach a movable piece, so the unchanged board earlier
  // was due to the countdown and not to a missed touch.
  device.swipe(0, 0, 60, 0);
  EXPECT_NE(lintrel::layoutRows(board.game().grid()), before);
}

TEST_F(PlayCountdownTest, APauseBeforePlayHoldsTheCountdownAndTheClockUntilContinue) {
  std::int64_t t0 = device.openBoard();
  PlayScene& board = device.scene();
  device.runUntil(t0 + 3000);  // "4" shows; the next step is 600 ms away
  // The pause button is disabled until play starts, so the pause has to come through the solo-play
  // hook.
  device.lib().soloPlay.qdwSoloPlayPause();
  EXPECT_TRUE(board.gamePaused());
  EXPECT_TRUE(device.shows("Game Paused"));
  // The countdown's texts make way for the menu.
  EXPECT_FALSE(device.shows("Get Ready!"));
  EXPECT_FALSE(device.shows("4"));

  device.wait(20000);
  // Read from the countdown itself, since its texts are hidden behind the menu. The wait is far
  // longer than the rest of the countdown, so a timer left running would have reached play.
  EXPECT_EQ(board.countdown().number()->text(), "4");
  EXPECT_FALSE(board.game().started());
  EXPECT_EQ(board.game().clock().tick, 0);
  // Only "5" and "4" have beeped so far.
  EXPECT_EQ(device.sounds("countdownBeepSound"), 2);
  EXPECT_FALSE(board.hud().pieceLayer().visible);

  std::int64_t resumed = device.app().clock().nowMs();
  device.tapText("Continue");
  // Whole-number division gives 33 ms, one frame at 30 frames a second.
  resumed += 1000 / 30;  // the frame of the tap's release
  EXPECT_FALSE(board.gamePaused());
  EXPECT_TRUE(device.shows("Get Ready!"));
  EXPECT_TRUE(device.shows("4"));
  EXPECT_FALSE(board.hud().pieceLayer().visible);  // the board shows only when the countdown ends

  // The interrupted step keeps its remaining 600 ms rather than starting over: "3" comes 600 ms
  // after the resume, "2" at 1800, "1" at 3000 and play at 4200. The 34 ms either way allows one
  // frame of slack, because the moment of resuming is itself reckoned in frames.
  device.runUntil(resumed + 600 + 3 * 1200 - 34);
  EXPECT_FALSE(board.game().started());
  device.runUntil(resumed + 600 + 3 * 1200 + 34);
  EXPECT_TRUE(board.game().started());
  EXPECT_TRUE(board.hud().pieceLayer().visible);
  EXPECT_TRUE(board.hud().pauseButton().isEnabled());
  EXPECT_TRUE(board.hud().unlockSwitch()->isEnabled());
  // Two beeps before the pause and three after it: resuming on "4" does not sound it again.
  EXPECT_EQ(device.sounds("countdownBeepSound"), 5);
}

}  // namespace
}  // namespace playtest
