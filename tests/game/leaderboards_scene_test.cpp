#include "game/leaderboards.hpp"

#include "tests/game/old_screens_device.hpp"

namespace {

struct LeaderboardsSceneTest : ::testing::Test {
  LeaderboardsSceneTest() { lintrel::registerLeaderboardsScene(device.app()); }
  lintrel::LeaderboardsScene& screen() { return device.screen<lintrel::LeaderboardsScene>("leaderboards"); }
  // Returns a reference to the network's own counters, so each call reads their present values.
  const eng::LocalGameNetwork::Calls& calls() { return device.net().calls(); }
  oldscreens::OldScreensDevice device;
};

TEST_F(LeaderboardsSceneTest, ShowsItsHeadingLineAndTwoButtons) {
  device.openFromMenu("leaderboards");
  ASSERT_EQ(device.current(), "leaderboards");
  auto& view = screen().view();
  EXPECT_NE(shelltest::findText(view, "Leaderboards"), nullptr);
  EXPECT_NE(shelltest::findText(view, "See how you measure up to the Voltrane top ranked players."), nullptr);
  EXPECT_EQ(screen().worldRankingsButton()->label(), "World Rankings");
  EXPECT_EQ(screen().quickPlayButton()->label(), "Quick Play");
  EXPECT_LT(screen().worldRankingsButton()->y, screen().quickPlayButton()->y);
  device.shoot("leaderboards");
}

TEST_F(LeaderboardsSceneTest, TheVisitAsksForALoginAndWorldRankingsNeedNotWaitForIt) {
  device.net().behaviour.answerDelayMs = 5000;
  device.openFromMenu("leaderboards");
  // Either kind of call counts as asking for the login, so the test does not depend on which one
  // the visit uses.
  const int first = calls().login + calls().init;
  EXPECT_GT(first, 0);
  // Pressed before any answer came: the network's window is asked for at once.
  device.tapCentre(*screen().worldRankingsButton());
  // 50 ms is far below the 5000 ms the network takes to answer, so the window cannot have waited
  // for the login.
  device.wait(50);
  EXPECT_EQ(calls().showLeaderboards, 1);
  EXPECT_EQ(device.current(), "leaderboards");

}

TEST_F(LeaderboardsSceneTest, ALaterVisitAsksForTheLoginAgain) {
  device.net().behaviour.refuseLogin = true;
  device.openFromMenu("leaderboards");
  device.settle();
  // Makes sure that the first visit really ended without a player. Otherwise finding one after the
  // second visit would prove nothing.
  ASSERT_FALSE(device.gc().currentPlayer().has_value());
  device.nav().navigate("menu");
  device.wait(400);
  // The network takes sign-ins again: only a new request from the screen can find the player.
  device.net().behaviour.refuseLogin = false;
  device.nav().navigate("leaderboards");
  device.wait(400);
  device.settle();
  EXPECT_EQ(device.current(), "leaderboards");
  EXPECT_TRUE(device.gc().currentPlayer().has_value());
}

TEST_F(LeaderboardsSceneTest, ARefusedLoginChangesNothingHere) {
  device.net().behaviour.refuseLogin = true;
  device.openFromMenu("leaderboards");
  device.settle();
  EXPECT_EQ(device.current(), "leaderboards");
  // A refusal must stay silent on this screen: no alert, no change of screen, and the button below
  // still works.
  EXPECT_EQ(device.alertCount(), 0u);
  device.tapCentre(*screen().worldRankingsButton());
  device.wait(50);
  EXPECT_EQ(calls().showLeaderboards, 1);
}

TEST_F(LeaderboardsSceneTest, QuickPlayLeadsToTheLocalHighScores) {
  device.openFromMenu("leaderboards");
  // Cleared after the way through the menu, so that the single click expected below is the press
  // on Quick Play.
  device.clearLog();
  device.tapCentre(*screen().quickPlayButton());
  device.wait(400);
  EXPECT_EQ(device.clicks(), 1);
  EXPECT_EQ(device.current(), "scores");
}

TEST_F(LeaderboardsSceneTest, TheHeaderPictureDoesNothing) {
  device.openFromMenu("leaderboards");
  device.clearLog();
  device.tapCentre(*screen().headerButton());
  device.wait(400);
  EXPECT_EQ(device.current(), "leaderboards");
  EXPECT_EQ(device.clicks(), 0);
  // The screen key alone would not show a press that opened the network's window over the screen,
  // so its counter is checked too.
  EXPECT_EQ(calls().showLeaderboards, 0);
}

}  // namespace
