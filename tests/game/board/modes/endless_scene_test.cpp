// Endless on its own screen: no clock, "Finish" into the Bonus Stage and one summary, and speed-ups
// that count only time in play and belong to their game.
#include "game/libraries/virariviui/side_drawer.hpp"
#include "powerup_boards_support.hpp"

namespace powerupboards {
namespace {

using lintrel::StageState;

class EndlessSceneTest : public ::testing::Test {
 protected:
  PowerupBoardDevice device;

  void openAndPlay() { device.openAndPlay("playendless"); }
  void finish() {
    device.tapCentre(device.board()->hud().pauseButton());
    device.tapText("Finish");
  }
  void fireSpeedup() {
    device.at(2, 2).powerupType = "speedup";
    device.game().removePieceAt(2, 2);
  }
};

TEST_F(EndlessSceneTest, TenMinutesOfPlayEndNothingAndFinishLeadsToOneSummaryAndOneEntry) {
  device.putOnDisk("scores.json", {{"scoresendless", nlohmann::json::array({scoreEntry(1000)})}});
  std::int64_t t0 = device.open("playendless");
  for (const char* text : {"Challenge Mode: Endless", "Hit the Pause button to finish.", "Finish", "Top: 1,000"})
    EXPECT_TRUE(device.shows(text)) << text;
  device.runUntil(t0 + 7200);
  device.wait(600000);
  ASSERT_NE(device.board(), nullptr);
  EXPECT_EQ(device.game().stageState(), StageState::notstarted);
  EXPECT_EQ(device.sounds("lowTimeSound"), 0);
  auto* icon = testing_support::findNamed(device.board()->view(), "time warning");
  ASSERT_NE(icon, nullptr);
  EXPECT_FLOAT_EQ(icon->alpha, 0.3f);

  device.tapCentre(device.board()->hud().pauseButton());
  EXPECT_TRUE(device.shows("Game Paused"));
  EXPECT_TRUE(device.shows("Continue"));
  EXPECT_FALSE(device.shows("Restart"));
  EXPECT_FALSE(device.shows("Main Menu"));
  device.tapText("Finish");
  const std::int64_t finished = device.now();
  EXPECT_EQ(device.game().stageState(), StageState::started);
  EXPECT_FALSE(device.shows("Time's Up"));
  device.runUntil(finished + 1000);
  EXPECT_EQ(device.game().stageState(), StageState::gravitystarted);
  EXPECT_TRUE(device.shows("Bonus Stage"));
  device.runUntil(finished + 1800);
  EXPECT_EQ(device.game().stageState(), StageState::gravitydropstarted);  // the first automatic drop

  // The drawer button now only opens the drawer: no pause menu, no second Bonus Stage.
  device.tapCentre(device.board()->hud().drawerButton());
  device.wait(500);
  EXPECT_TRUE(device.app().module<lintrel::SideDrawer>().isDrawerOpen());
  EXPECT_FALSE(device.board()->pauseMenu().shown());
  device.tapCentre(device.board()->hud().drawerButton());
  device.playToSummary();
  ASSERT_TRUE(device.board()->summary().shown());
  const std::int64_t score = device.game().score();
  device.tapCentre(device.board()->hud().drawerButton());
  device.wait(1000);
  EXPECT_FALSE(device.board()->pauseMenu().shown());
  device.wait(15000);
  EXPECT_EQ(device.current(), "modes");
  nlohmann::json list = device.onDisk("scores.json")["scoresendless"];
  EXPECT_EQ(score, 0);  // not a move played
  EXPECT_EQ(list, nlohmann::json::array({scoreEntry(1000), {{"points", 0}, {"date", "Mar 11, 2015"}}}));
  EXPECT_EQ(device.quickPlayGames(), 1);
}

TEST_F(EndlessSceneTest, ASpeedupCountsOnlyTimeInPlayAndGivesTheSwitchItsRestBack) {
  openAndPlay();
  fireSpeedup();
  EXPECT_EQ(device.game().timings(), lintrel::TurboTimings);
  EXPECT_EQ(device.sounds("powerupSpeedupSound"), 1);
  device.wait(5000);
  device.tapCentre(device.board()->hud().pauseButton());
  device.wait(10000);
  device.tapText("Continue");
  device.pressUnlock();
  device.wait(150);
  EXPECT_TRUE(device.game().unlockEnabled());  // 100 ms of rest while it runs
  device.wait(9700);  // 14.85 s of play
  EXPECT_EQ(device.game().timings(), lintrel::TurboTimings);
  device.wait(300);
  EXPECT_EQ(device.game().timings(), lintrel::kNormalTimings);
  EXPECT_EQ(device.game().dropRest(), 3000);
  EXPECT_EQ(testing_support::findNamed(device.board()->hud().pieceLayer(), "speedup"), nullptr);
}

// A speed-up still running at Finish ends there: the Bonus Stage plays at its own pace throughout.
TEST_F(EndlessSceneTest, ASpeedupRunningAtFinishLeavesTheBonusStageItsOwnPace) {
  openAndPlay();
  fireSpeedup();
  device.wait(14000);
  finish();
  EXPECT_EQ(device.game().timings(), lintrel::kBonusStageTimings);
  EXPECT_EQ(testing_support::findNamed(device.board()->hud().pieceLayer(), "speedup"), nullptr);
  device.wait(1500);
  ASSERT_NE(device.game().stageState(), StageState::notstarted);
  ASSERT_FALSE(device.game().finished());
  EXPECT_EQ(device.game().timings(), lintrel::kBonusStageTimings);
}

// Endless has no Restart: a game left during a speed-up (the back key) and entered again from its
// tile plays the new game at its own pace.
TEST_F(EndlessSceneTest, AGameLeftDuringASpeedupLeavesTheNextGameItsOwnPace) {
  openAndPlay();
  fireSpeedup();
  device.wait(2000);
  device.pressBack();
  device.wait(500);
  EXPECT_EQ(device.current(), "menu");
  openAndPlay();
  EXPECT_EQ(device.game().timings(), lintrel::kNormalTimings);
  EXPECT_EQ(device.game().dropRest(), 3000);
  const std::string dealt = device.game().printGrid();
  device.wait(15000);
  EXPECT_EQ(device.game().printGrid(), dealt);
  EXPECT_EQ(device.game().timings(), lintrel::kNormalTimings);
  EXPECT_TRUE(device.quickPlayGames().is_null());
}

}  // namespace
}  // namespace powerupboards

namespace powerupboards {
namespace {

// A game has no upper length: what the board keeps stays one entry a cell, and every floating number
// and vanishing copy goes when its animation ends.
TEST(EndlessLongGame, HundredsOfDropsKeepTheBoardsBookkeepingAtOneEntryACell) {
  PowerupBoardDevice device;
  device.openAndPlay("playendless");
  device.playToSummary(1200000);  // twenty minutes of play: a move a second, a drop whenever it can
  ASSERT_FALSE(device.board()->summary().shown());
  EXPECT_GT(device.moves, 1000);
  device.wait(3000);  // the last animations end
  EXPECT_EQ(device.game().imagesKnown(), 25u);
  EXPECT_LT(device.board()->hud().pieceLayer().children().size(), 60u);
}

}  // namespace
}  // namespace powerupboards
