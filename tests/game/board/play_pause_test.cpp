// The pause menu: what it holds and what runs on behind it, the solo-play pause hook and the drawer
// button.
#include "engine/audio/audio.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "play_test_support.hpp"

namespace playtest {
namespace {

// The board's clock ticks once in 200 ms of play, and these tests compare tick counts to tell a
// held game from a running one.
class PlayPauseTest : public ::testing::Test {
 protected:
  PlayDevice device;
  // Asked of the sounds module at each call, so a check follows the channel the music has at that
  // moment.
  int musicChannel() { return device.app().module<lintrel::Sounds>().playMusicChannel; }
};

TEST_F(PlayPauseTest, PauseHoldsTheClockAndTheMusicUntilContinue) {
  device.openBoardAndPlay();
  PlayScene& board = device.scene();
  device.wait(2000);
  EXPECT_TRUE(device.app().audio().isChannelPlaying(musicChannel()));
  // The sound may have played before this point, so the taps are counted from here.
  int clicks = device.sounds("changeSceneSound");

  device.tapCentre(board.hud().pauseButton());
  EXPECT_TRUE(board.gamePaused());
  EXPECT_EQ(device.sounds("changeSceneSound"), clicks + 1);
  for (const char* text : {"Game Paused", "Continue", "Restart", "Main Menu"}) EXPECT_TRUE(device.shows(text)) << text;
  EXPECT_FALSE(board.hud().pieceLayer().visible);
  EXPECT_FALSE(board.hud().pauseButton().isEnabled());
  EXPECT_FALSE(board.hud().unlockSwitch()->isEnabled());
  EXPECT_TRUE(device.app().audio().isChannelPaused(musicChannel()));
  int tick = board.game().clock().tick;

  device.wait(30000);
  // Had the clock run on, 30 s would have added 150 ticks of 200 ms.
  EXPECT_EQ(board.game().clock().tick, tick);

  device.tapText("Continue");
  EXPECT_FALSE(board.gamePaused());
  EXPECT_EQ(device.sounds("changeSceneSound"), clicks + 2);
  EXPECT_FALSE(device.shows("Game Paused"));
  EXPECT_TRUE(board.hud().pieceLayer().visible);
  EXPECT_TRUE(board.hud().pauseButton().isEnabled());
  EXPECT_TRUE(board.hud().unlockSwitch()->isEnabled());
  EXPECT_TRUE(device.app().audio().isChannelPlaying(musicChannel()));
  device.wait(1000);
  // One second is five ticks of 200 ms: the clock goes on from where it stopped and does not make
  // up the 30 s behind the menu.
  EXPECT_EQ(board.game().clock().tick, tick + 5);
}

TEST_F(PlayPauseTest, TheUnlockSwitchsDropFinishesBehindTheMenuAndPays) {
  std::int64_t t0 = device.openBoard();
  PlayScene& board = device.scene();
  auto rows = kQuietBoard;
  // Empty cells at the top of the first two columns give the drop something to fill.
  rows[0] = ". . 7 8 9";
  ASSERT_TRUE(board.game().loadLayout(rows));
  device.runUntil(t0 + 7200);
  device.tapCentre(*board.hud().unlockSwitch());
  // The pause comes right after the switch, while its drop is still under way; the 2 s below let
  // it finish behind the menu.
  device.tapCentre(board.hud().pauseButton());
  ASSERT_TRUE(board.gamePaused());
  device.wait(2000);
  EXPECT_EQ(board.game().grid().kindAt(0, 0) != "empty", true);
  EXPECT_EQ(board.game().dropsInProgress(), 0);
  EXPECT_NE(board.hud().statusLine(), nullptr);
  // Continue during the switch's rest brings the switch back at once.
  device.tapText("Continue");
  EXPECT_TRUE(board.hud().unlockSwitch()->isEnabled());
}

// A match found while the player has paused: the game stays paused under the prompt.
TEST_F(PlayPauseTest, ThePauseHookOnlyPauses) {
  device.openBoardAndPlay();
  PlayScene& board = device.scene();
  auto& solo = device.lib().soloPlay;
  EXPECT_TRUE(solo.qdwSoloPlayInProgress);
  solo.qdwSoloPlayPause();
  ASSERT_TRUE(board.gamePaused());
  int tick = board.game().clock().tick;
  // A second call must not act as a toggle and resume the game.
  solo.qdwSoloPlayPause();
  EXPECT_TRUE(board.gamePaused());
  EXPECT_TRUE(device.shows("Game Paused"));
  device.wait(5000);
  EXPECT_EQ(board.game().clock().tick, tick);
  EXPECT_FALSE(board.hud().pieceLayer().visible);
}

TEST_F(PlayPauseTest, TheDrawerButtonPausesAndSlidesTheDrawerOpenAndClosedAgainOnly) {
  device.openBoardAndPlay();
  PlayScene& board = device.scene();
  auto& drawer = device.app().module<lintrel::SideDrawer>();
  device.tapCentre(board.hud().drawerButton());
  EXPECT_TRUE(board.gamePaused());
  // The 600 ms let the slide end, so the view's x is read at rest: 350 when open, 0 when closed.
  device.wait(600);
  EXPECT_TRUE(drawer.isDrawerOpen());
  EXPECT_FLOAT_EQ(board.view().x, 350);

  device.tapCentre(board.hud().drawerButton());
  device.wait(600);
  EXPECT_FALSE(drawer.isDrawerOpen());
  EXPECT_FLOAT_EQ(board.view().x, 0);
  // Closing the drawer does not undo the pause that came with opening it.
  EXPECT_TRUE(board.gamePaused());
  EXPECT_TRUE(device.shows("Game Paused"));
}

TEST_F(PlayPauseTest, APauseDuringTheBonusStageHoldsNothingThatRunsOnItsOwn) {
  std::int64_t t0 = device.openBoard();
  PlayScene& board = device.scene();
  ASSERT_TRUE(board.game().loadLayout(kQuietBoard));
  // The clock runs for 494 ticks of 200 ms, so time is up 98,800 ms after the countdown; 100 ms
  // more lands in "Time's Up", before the Bonus Stage.
  device.runUntil(t0 + 7200 + 494 * 200 + 100);
  ASSERT_EQ(board.game().stageState(), lintrel::StageState::started);
  device.lib().soloPlay.qdwSoloPlayPause();  // a match found
  EXPECT_TRUE(board.gamePaused());
  EXPECT_FALSE(board.stageTexts().stageText()->visible);  // out of the menu's way
  // This gives up after 200 s even without a summary, so the shown() check below is what proves
  // that the stages ran on under the pause.
  device.runToSummary();
  // The Bonus Stage and the summary came all the same; the menu went with the game.
  EXPECT_TRUE(board.summary().shown());
  EXPECT_FALSE(board.gamePaused());
  EXPECT_FALSE(board.pauseMenu().shown());
}

TEST_F(PlayPauseTest, OnceTimeIsUpTheDrawerButtonOnlyOpensTheDrawerAndTheGameIsKept) {
  std::int64_t t0 = device.openBoard();
  PlayScene& board = device.scene();
  ASSERT_TRUE(board.game().loadLayout(kQuietBoard));
  auto& drawer = device.app().module<lintrel::SideDrawer>();
  // Each round waits 1,200 ms, which takes the first from 98,900 to about 100,100 ms, still short
  // of the second moment at 101,300.
  for (std::int64_t at : {std::int64_t{494 * 200 + 100}, std::int64_t{494 * 200 + 2600}}) {  // "Time's Up", the Bonus Stage
    device.runUntil(t0 + 7200 + at);
    ASSERT_NE(board.game().stageState(), lintrel::StageState::notstarted);
    device.tapCentre(board.hud().drawerButton());
    device.wait(600);
    EXPECT_TRUE(drawer.isDrawerOpen());
    EXPECT_FALSE(board.gamePaused());
    EXPECT_FALSE(device.shows("Game Paused"));
    device.tapCentre(board.hud().drawerButton());
    device.wait(600);
    EXPECT_FALSE(drawer.isDrawerOpen());
  }
  device.runToSummary();
  EXPECT_TRUE(board.summary().shown());
  // The drawer neither ended the game early nor had it counted twice.
  EXPECT_EQ(device.quickPlayGames(), 1);
}

}  // namespace
}  // namespace playtest
