/*
 * Checks the leaderboard screen that the local game network lays over the game: the rows it lists,
 * paging between boards, closing, and where titles come from. Scores go in through the network
 * first, by post(); showLeaderboards() then opens the screen on the system layer, and the driver
 * reads its texts and taps its buttons as a player would.
 */
#include "engine/services/leaderboard_view.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/display/display.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "engine/services/local_game_network.hpp"
#include "engine/services/services.hpp"
#include "engine/system/files.hpp"
#include "services_game_underneath.hpp"
#include "support/test_app.hpp"

namespace {

struct LeaderboardViewTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  eng::Driver driver{app, LINTREL_BUILD_DIR "/test-shots"};
  eng::LocalGameNetwork& net() { return app.services().localGameNetwork(); }

  void SetUp() override { ASSERT_NE(app.renderer(), nullptr); }
  // Login and post share one step and must stay in this order, because a post needs a signed-in
  // player.
  void post(const std::string& id, const std::string& alias, const std::string& board, std::int64_t value) {
    net().setLocalPlayer({id, alias});
    net().login(true, nullptr);
    net().submitScore(board, value, nullptr);
    app.step();
  }
  void fillClassic() {
    const char* names[] = {"Ann", "Bo", "Cy", "Dee", "Eli", "Fay", "Gus", "Hal", "Ivy", "Jo", "Kit", "Lu"};
    // Scores run from 2500 for Ann to 2500 + 11 * 1375 = 17625 for Lu. Mara's 14210 falls between
    // Ivy's 13500 and Jo's 14875, which makes her fourth. Of the thirteen players, Cy, Bo and Ann
    // miss the ten rows.
    for (int i = 0; i < 12; ++i) post("p-" + std::to_string(i), names[i], "brzl.leaders.classic", 2500 + i * 1375);
    // Mara posts last, so she is still the local player when the screen opens. Her second post
    // creates the other board, hence "1 of 2".
    post("p-me", "Mara", "brzl.leaders.classic", 14210);
    post("p-me", "Mara", "brzl.leaders.expert", 980);
  }
};

TEST_F(LeaderboardViewTest, ShowsTheBoardsTopTenOverEverythingAndMarksThePlayer) {
  fillClassic();
  bool closed = false;
  net().showLeaderboards("brzl.leaders.classic", [&] { closed = true; });
  ASSERT_TRUE(net().showingLeaderboards());
  app.step();
  EXPECT_TRUE(net().leaderboardView()->view().onStage());
  EXPECT_EQ(net().leaderboardView()->view().parent(), &app.stage().system());
  EXPECT_TRUE(driver.hasText("Classic"));
  EXPECT_TRUE(driver.hasText("Lu"));
  EXPECT_TRUE(driver.hasText("17,625"));  // the best of twelve
  EXPECT_TRUE(driver.hasText("Mara"));
  EXPECT_FALSE(driver.hasText("Ann")) << "only ten rows";
  EXPECT_TRUE(driver.hasText("1 of 2"));
  ASSERT_TRUE(driver.shot("leaderboard_view")) << driver.error();

  ASSERT_TRUE(driver.tapText(">"));
  EXPECT_TRUE(driver.hasText("Expert"));
  EXPECT_TRUE(driver.hasText("980"));
  ASSERT_TRUE(driver.tapText("X"));
  EXPECT_FALSE(net().showingLeaderboards());
  EXPECT_TRUE(closed);
  EXPECT_EQ(app.stage().system().numChildren(), 0u);
}

TEST_F(LeaderboardViewTest, AnEmptyBoardSaysSoAndTheScreenKeepsTouchesFromTheGame) {
  servicestest::GameUnderneath game(app);
  // Nobody has posted to this board; it opens all the same.
  net().showLeaderboards("brzl.leaders.turbo6");
  app.step();
  EXPECT_TRUE(driver.hasText("No scores yet"));
  EXPECT_TRUE(driver.hasText("Turbo6"));
  driver.tap(400, 640);
  driver.tap(20, 20);
  EXPECT_EQ(game.touches, 0);
  ASSERT_TRUE(driver.shot("leaderboard_view_empty")) << driver.error();
}

TEST_F(LeaderboardViewTest, TitlesComeFromTheSettingsOrTheId) {
  // The key is "leaderboardTitle." followed by the board's id. Without this entry the same board
  // is titled "Turbo6", as in the test above.
  std::ofstream(app.files().settingsPath()) << R"({"leaderboardTitle.brzl.leaders.turbo6": "Turbo-6"})";
  net().showLeaderboards("brzl.leaders.turbo6");
  EXPECT_TRUE(driver.hasText("Turbo-6"));
  EXPECT_EQ(eng::leaderboardTitleFromId("brzl.leaders.superg"), "Superg");
  EXPECT_EQ(eng::leaderboardTitleFromId("brzl_leaders_classic"), "Classic");
  // The title is the part after the last dot or underscore with its first letter in upper case; an
  // id with neither is taken whole.
  EXPECT_EQ(eng::leaderboardTitleFromId("CgkI7_abc"), "Abc");
  EXPECT_EQ(eng::leaderboardTitleFromId("plain"), "Plain");
}

}  // namespace
