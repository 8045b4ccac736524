// Leaving a game: Restart, the pause menu's "Main Menu", the back key and the solo-play quit; where
// each leads, what each saves and counts, and that nothing of the left game acts afterwards.
#include "engine/audio/audio.hpp"
#include "engine/services/ad_network.hpp"
#include "engine/services/services.hpp"
#include "play_test_support.hpp"

namespace playtest {
namespace {

class PlayExitTest : public ::testing::Test {
 protected:
  PlayDevice device;

  // What the left game had scheduled, by its owners.
  struct Owners {
    eng::Owner game = 0, scene = 0;
  };
  Owners ownersOf(PlayScene& board) { return {board.game().owner(), board.owner()}; }
  void expectNothingPending(const Owners& o) {
    EXPECT_EQ(device.app().timers().pendingFor(o.game), 0u);
    EXPECT_EQ(device.app().timers().pendingFor(o.scene), 0u);
  }
  // A game in full swing: a drop under way, the switch resting, the clock running.
  PlayScene& busyGame() {
    device.openBoardAndPlay();
    PlayScene& board = device.scene();
    device.wait(3000);
    device.tapCentre(*board.hud().unlockSwitch());
    device.wait(300);
    return board;
  }
  void mainMenu() {
    device.tapCentre(device.scene().hud().pauseButton());
    device.tapText("Main Menu");
    device.wait(400);
  }
};

TEST_F(PlayExitTest, TheBackKeyEndsTheGameForGood) {
  PlayScene& board = busyGame();
  Owners owners = ownersOf(board);
  std::string scoresBefore = device.rawOnDisk("scores.json");
  device.pressBack();
  device.wait(200);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_FALSE(device.lib().soloPlay.qdwSoloPlayInProgress);
  EXPECT_FALSE(device.app().audio().isChannelActive(device.app().module<lintrel::Sounds>().playMusicChannel));
  EXPECT_EQ(device.board(), nullptr);  // the next visit deals a new game
  expectNothingPending(owners);

  device.app().log().clear();
  device.wait(200000);
  EXPECT_EQ(device.current(), "menu");
  EXPECT_EQ(device.visits("menu"), 1);
  EXPECT_EQ(device.visits("modes"), 0);
  EXPECT_EQ(device.countLog("### sound"), 0);
  EXPECT_EQ(device.rawOnDisk("scores.json"), scoresBefore);
  EXPECT_TRUE(device.quickPlayGames().is_null());
}

TEST_F(PlayExitTest, RestartDealsANewGameAndTheOldOneNeverActsAgain) {
  PlayScene& board = busyGame();
  Owners owners = ownersOf(board);
  device.tapCentre(board.hud().pauseButton());
  device.tapText("Restart");
  device.wait(400);

  PlayScene& fresh = device.scene();
  ASSERT_NE(&fresh, &board);
  expectNothingPending(owners);
  EXPECT_EQ(device.current(), "play");
  EXPECT_FALSE(fresh.game().started());
  EXPECT_TRUE(device.shows("Get Ready!"));
  EXPECT_EQ(fresh.game().score(), 0);
  EXPECT_FALSE(fresh.gamePaused());
  EXPECT_EQ(device.analyticsEvents(), (std::vector<std::string>{"Quick Play Classic", "Quick Play Classic"}));
  EXPECT_TRUE(device.lib().soloPlay.qdwSoloPlayInProgress);
  EXPECT_TRUE(device.app().audio().isChannelPlaying(device.app().module<lintrel::Sounds>().playMusicChannel));

  // The new game runs to its summary and its own exit; the old one is neither saved nor counted.
  device.runToSummary();
  ASSERT_TRUE(fresh.summary().shown());
  device.wait(200000);
  EXPECT_EQ(device.current(), "modes");
  EXPECT_EQ(device.visits("modes"), 1);
  EXPECT_EQ(device.quickPlayGames(), 1);
  EXPECT_EQ(device.onDisk("scores.json")["scores"].size(), 2u);  // the default entry and the new game's
}

TEST_F(PlayExitTest, TheQuitHookEndsTheGameUnsavedAndTheBoardIsRebuiltOnItsNextVisit) {
  PlayScene& board = busyGame();
  Owners owners = ownersOf(board);
  std::string scoresBefore = device.rawOnDisk("scores.json");
  auto& solo = device.lib().soloPlay;
  solo.qdwSoloPlayPause();
  solo.qdwSoloPlayQuit();
  EXPECT_FALSE(solo.qdwSoloPlayInProgress);
  EXPECT_FALSE(board.gamePaused());
  EXPECT_FALSE(board.pauseMenu().shown());
  expectNothingPending(owners);

  device.wait(200000);
  EXPECT_EQ(device.current(), "play");  // the match screens take the player from here
  EXPECT_FALSE(board.summary().shown());
  EXPECT_EQ(device.rawOnDisk("scores.json"), scoresBefore);
  EXPECT_TRUE(device.quickPlayGames().is_null());
  EXPECT_EQ(device.lib().sceneHandoffs.preInterstitialCount, 0);

  device.app().module<lintrel::Navigation>().navigate("menu");
  device.wait(200);
  EXPECT_EQ(device.board(), nullptr);
}

TEST_F(PlayExitTest, MainMenuDuringPlayGoesToTheModePageUnsavedAndCountsTowardTheIntermission) {
  busyGame();
  Owners owners = ownersOf(device.scene());
  std::string scoresBefore = device.rawOnDisk("scores.json");
  mainMenu();
  EXPECT_EQ(device.current(), "modes");
  expectNothingPending(owners);
  EXPECT_EQ(device.lib().sceneHandoffs.preInterstitialCount, 1);
  device.wait(200000);
  EXPECT_EQ(device.current(), "modes");
  EXPECT_EQ(device.rawOnDisk("scores.json"), scoresBefore);
  EXPECT_TRUE(device.quickPlayGames().is_null());
}

TEST_F(PlayExitTest, ExitsFromAFreshStartAlternateAndRestartsAndQuitsDoNotCount) {
  std::vector<std::string> routes;
  for (int exit = 1; exit <= 4; ++exit) {
    device.openBoardAndPlay();
    if (exit == 2) {  // a restart on the way does not count
      device.tapCentre(device.scene().hud().pauseButton());
      device.tapText("Restart");
      device.wait(7500);
    }
    if (exit == 3) {  // nor does a quit
      device.lib().soloPlay.qdwSoloPlayQuit();
      device.openBoardAndPlay();
    }
    mainMenu();
    routes.push_back(device.current());
  }
  EXPECT_EQ(routes, (std::vector<std::string>{"modes", "qplayinterstitial", "modes", "qplayinterstitial"}));
}

TEST_F(PlayExitTest, OnceACareerIntermissionHasRunEveryExitGoesToTheModePage) {
  device.lib().sceneHandoffs.interstitialThisSession = true;
  for (int exit = 1; exit <= 3; ++exit) {
    device.openBoardAndPlay();
    mainMenu();
    EXPECT_EQ(device.current(), "modes") << exit;
  }
  EXPECT_EQ(device.lib().sceneHandoffs.preInterstitialCount, 3);
}

// The board shows no ads; its steps only ask that any ad showing be hidden.
TEST_F(PlayExitTest, TheCreateEnterResumeRestartQuitAndExitStepsHideAnyAd) {
  auto hides = [&] { return device.app().services().adNetwork().banner().hides; };
  device.openBoardAndPlay();
  EXPECT_EQ(hides(), 2);  // create and enter
  device.tapCentre(device.scene().hud().pauseButton());
  EXPECT_EQ(hides(), 2);  // pausing hides nothing
  device.tapText("Continue");
  EXPECT_EQ(hides(), 3);
  device.tapCentre(device.scene().hud().pauseButton());
  device.tapText("Restart");
  device.wait(7500);
  EXPECT_EQ(hides(), 6);  // the restart, and the new game's create and enter
  device.lib().soloPlay.qdwSoloPlayQuit();
  EXPECT_EQ(hides(), 7);
  device.openBoardAndPlay();
  mainMenu();
  EXPECT_EQ(hides(), 10);  // create, enter and the exit
}

}  // namespace
}  // namespace playtest
