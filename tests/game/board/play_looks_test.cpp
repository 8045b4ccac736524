// The board screen as the player sees it: where the HUD's items stand, and pictures of the
// countdown, play, the pause menu, the Bonus Stage and the summary. The shots go to
// $LINTREL_SHOT_DIR when it is set (to look at them), else to the test's own folder.
#include <cstdlib>

#include "game/libraries/virariviui/text_helpers.hpp"
#include "play_test_support.hpp"

namespace playtest {
namespace {

// A board whose white circle at (2, 1) completes a row of five when it moves north.
const std::vector<std::string> kLookBoard = {
    "4 4 9 4 4",
    "10 11 4 13 14",
    "6 7 8 9 5",
    "11 12 13 14 10",
    "7 8 9 5 6",
};

class PlayLooksTest : public ::testing::Test {
 protected:
  void shoot(const std::string& name) { device.shoot(name); }

  // The box an object covers, as (left, top, right, bottom).
  static std::array<float, 4> box(const eng::DisplayObject& o) {
    auto b = o.contentBounds();
    return {b.xMin, b.yMin, b.xMax, b.yMax};
  }

  // The look board in play, its row of five just cleared.
  PlayScene& playTheRowOfFive() {
    std::int64_t t0 = device.openBoard();
    PlayScene& board = device.scene();
    EXPECT_TRUE(board.game().loadLayout(kLookBoard));
    device.runUntil(t0 + 7200 + 100);
    device.swipe(2, 1, 5, -60);
    return board;
  }

  PlayDevice device;
};

TEST_F(PlayLooksTest, TheHudStandsWhereTheLayoutPutsIt) {
  device.openBoardAndPlay();
  PlayScene& board = device.scene();
  device.wait(500);
  auto& hud = board.hud();
  auto near = [](float a, float b) { return std::abs(a - b) < 1.0f; };
  auto centre = [](const eng::DisplayObject& o) {
    auto b = o.contentBounds();
    return std::pair{b.centerX(), b.centerY()};
  };

  auto drawer = box(hud.drawerButton());
  EXPECT_TRUE(near(drawer[0], 26) && near(drawer[1], 21) && near(drawer[2], 106) && near(drawer[3], 101));
  auto [pauseX, pauseY] = centre(hud.pauseButton());
  EXPECT_TRUE(near(pauseX, 655) && near(pauseY, 1010)) << pauseX << "," << pauseY;
  auto [unlockX, unlockY] = centre(*hud.unlockSwitch());
  EXPECT_TRUE(near(unlockX, 135) && near(unlockY, 1010)) << unlockX << "," << unlockY;
  EXPECT_TRUE(near(hud.pauseButton().contentBounds().width(), 148));

  eng::Group& view = board.view();
  auto named = [&](const std::string& name) -> eng::DisplayObject* {
    for (auto& c : view.children())
      if (c->name == name) return c.get();
    return nullptr;
  };
  ASSERT_NE(named("title"), nullptr);
  EXPECT_EQ(static_cast<eng::Text*>(named("title"))->text(), "Challenge Mode: Classic");
  auto title = box(*named("title"));
  EXPECT_TRUE(near(title[0], 120) && near(title[1], 20));
  auto pts = box(*named("scoreNumberText"));
  EXPECT_TRUE(near(pts[0], 240) && near(pts[1], 955));
  auto score = box(hud.scoreText());
  EXPECT_TRUE(near(score[0], 360) && near(score[3], pts[3])) << score[0] << "," << score[3] << " vs " << pts[3];
  auto top = box(*hud.topLabel());
  EXPECT_TRUE(near(top[0], 240) && near(top[1], 1020));
  auto [iconX, iconY] = centre(*named("time warning"));
  EXPECT_TRUE(near(iconX, 397) && near(iconY, 921));
  // The clock bars run below the title band's rule (y 119 to 120.5), clear of the drawer button,
  // and above the board's first row.
  for (const char* name : {"frontBar", "clock bar background"}) {
    auto bar = box(*named(name));
    EXPECT_TRUE(near(bar[0], -2) && near(bar[1], 122) && near(bar[3], 142)) << name << " " << bar[1];
    EXPECT_GT(bar[1], drawer[3]);
    EXPECT_LE(bar[3], 207 - 64);
  }

  // The board's cells: centred from (100, 207) to (696, 803).
  auto first = box(*board.pieces().imageOf(board.game().imageAt(0, 0)));
  auto last = box(*board.pieces().imageOf(board.game().imageAt(4, 4)));
  EXPECT_TRUE(near((first[0] + first[2]) / 2, 100) && near((first[1] + first[3]) / 2, 207));
  EXPECT_TRUE(near((last[0] + last[2]) / 2, 696) && near((last[1] + last[3]) / 2, 803));

  board.game().updateStatusText("Double Bonus!");
  auto [statusX, statusY] = centre(*hud.statusLine());
  EXPECT_TRUE(near(statusX, 400) && near(statusY, 1205));
}

TEST_F(PlayLooksTest, ShotsOfAWholeGame) {
  std::int64_t t0 = device.openBoard();
  PlayScene& board = device.scene();
  ASSERT_TRUE(board.game().loadLayout(kLookBoard));
  device.runUntil(t0 + 2500);
  shoot("play_countdown");

  device.runUntil(t0 + 7200 + 1000);
  device.swipe(2, 1, 5, -60);
  EXPECT_EQ(board.game().score(), 2000);
  device.wait(150);
  shoot("play_mid_game");

  device.tapCentre(*board.hud().unlockSwitch());
  device.wait(1300);
  shoot("play_after_drop");

  device.tapCentre(board.hud().pauseButton());
  device.wait(100);
  shoot("play_pause_menu");
  device.tapText("Continue");

  while (board.game().stageState() != lintrel::StageState::started) device.app().step();
  device.wait(300);
  shoot("play_times_up");
  while (board.game().stageState() != lintrel::StageState::gravitydropstarted) device.app().step();
  device.wait(100);
  shoot("play_bonus_stage");

  device.runToSummary();
  device.wait(1200);
  shoot("play_summary");
}

TEST_F(PlayLooksTest, FloatingScoresRiseAsTheyFade) {
  PlayScene& board = playTheRowOfFive();
  std::vector<std::pair<eng::Text*, float>> numbers;
  for (auto& c : board.view().children())
    if (c->name == "floating number") numbers.push_back({static_cast<eng::Text*>(c.get()), c->y});
  ASSERT_EQ(numbers.size(), 5u);
  device.wait(400);
  for (auto& [text, startY] : numbers) {
    EXPECT_LT(text->y, startY - 1) << "a number sinks";
    EXPECT_LT(text->alpha, 1.0f);
  }
}

TEST_F(PlayLooksTest, TheSummaryShowsTheFinalScoreStandingOnItsPanel) {
  PlayScene& board = playTheRowOfFive();
  device.runToSummary();
  device.wait(1200);
  shoot("play_summary_score");

  const std::string score = lintrel::addCommas(static_cast<long long>(board.game().score()));
  ASSERT_NE(score, "0");
  // The dump lists what is drawn last first: the score lines come before the panel's picture.
  nlohmann::json objects = device.driver().dumpJson()["objects"];
  auto indexOf = [&](auto matches) {
    for (std::size_t i = 0; i < objects.size(); ++i)
      if (matches(objects[i])) return static_cast<long>(i);
    return -1L;
  };
  long panel = indexOf([](const nlohmann::json& o) { return o.value("image", "") == "assets/themes/material/summary_modal.png"; });
  long heading = indexOf([](const nlohmann::json& o) { return o.value("text", "") == "Game Complete"; });
  long shown = indexOf([&](const nlohmann::json& o) { return o.value("name", "") == "score" && o.value("text", "") == score; });
  long pts = indexOf([](const nlohmann::json& o) { return o.value("text", "") == "Pts:"; });
  ASSERT_GE(panel, 0);
  ASSERT_GE(heading, 0);
  ASSERT_GE(shown, 0) << "no score " << score << " on the summary";
  EXPECT_LT(shown, panel);
  EXPECT_LT(pts, panel);
  EXPECT_FLOAT_EQ(objects[static_cast<std::size_t>(shown)]["alpha"].get<float>(), 1.0f);

  // It stands clear of the summary's own texts and buttons, below the countdown line.
  auto bounds = objects[static_cast<std::size_t>(shown)]["bounds"];
  auto line = board.summary().countdownLine()->contentBounds();
  EXPECT_GT(bounds[1].get<float>(), line.yMin + 30 * 2);  // the line's words take at most two lines
  EXPECT_GT(bounds[1].get<float>(), 700 + 49);            // below Continue
}

}  // namespace
}  // namespace playtest
