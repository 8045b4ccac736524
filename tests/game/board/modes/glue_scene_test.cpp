// A whole glue game on its own screen: Classic's texts, play through the touch screen to the summary,
// and the score in Classic's list of scores.json.
#include "../modes/move_picker.hpp"
#include "game/board/board_layout.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "game/board/play_test_support.hpp"
#include "game/board/register_boards.hpp"

namespace playtest {
namespace {

// Drives the mode through its real screen: openBoard builds the scene, swipe sends touches through
// the driver, and board() looks the scene up again on each call, so it gives null once the scene
// is gone.
class GlueSceneTest : public ::testing::Test {
 protected:
  PlayDevice device;

  void SetUp() override { playtest::registerBoards(device.app(), {"playglue"}); }

  // Purging first makes each call build a new scene, even when one is still loaded from the game
  // before. The time returned is read before the first step, and the tests count the countdown's
  // 7200 ms from it.
  std::int64_t openBoard() {
    device.app().scenes().purgeScene("playglue");
    device.app().scenes().gotoScene("playglue", {.effect = "crossFade", .time = 200});
    std::int64_t created = device.app().clock().nowMs();
    device.app().step();
    return created;
  }
  PlayScene* board() { return dynamic_cast<PlayScene*>(device.app().scenes().loaded("playglue")); }

  void swipe(int x, int y, double dx, double dy) {
    lintrel::BoardPoint c = board()->game().grid().defs().centreOf(x, y);
    device.driver().drag(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x + dx),
                         static_cast<float>(c.y + dy), 100);
  }

  static nlohmann::json entry(long long points) { return {{"points", points}, {"date", "Mar 01, 2015"}}; }
};

TEST_F(GlueSceneTest, AWholeGameEndsInTheSummaryWithItsScoreInClassicsList) {
  device.putOnDisk("scores.json", {{"scores", nlohmann::json::array({entry(50)})}});
  std::int64_t t0 = openBoard();
  ASSERT_NE(board(), nullptr);
  for (const char* text : {"Challenge Mode: Classic", "Get Ready!", "Match 3 or more.", "Top: 50"})
    EXPECT_TRUE(device.shows(text)) << text;
  device.runUntil(t0 + 7200);

  eng::Random player(11);
  int moves = 0;
  bool sawGlue = false;
  // Stops at the summary, or at 300 s on the clock so that a game that never ends fails the checks
  // below instead of hanging.
  while (device.app().clock().nowMs() < 300000 && board() && !board()->summary().shown()) {
    device.app().step();
    PlayScene& b = *board();
    // Remembered across frames, because glue seen once may be gone from the board by the summary.
    if (b.game().printGrid().find("glue") != std::string::npos) sawGlue = true;
    // Tries a move every 30 frames; the comma keeps the count to moves really swiped.
    if (device.app().clock().frame() % 30 == 0)
      if (auto m = modestest::pickMove(b.game(), player)) swipe(m->x, m->y, m->dx, m->dy), ++moves;
  }
  EXPECT_TRUE(sawGlue);
  EXPECT_GT(moves, 10);
  ASSERT_NE(board(), nullptr);
  ASSERT_TRUE(board()->summary().shown());
  EXPECT_EQ(board()->game().stageState(), lintrel::StageState::notstarted);  // no Bonus Stage
  std::int64_t score = board()->game().score();
  // Beating the stored 50 is what puts the new entry first in the list below.
  EXPECT_GT(score, 50);

  nlohmann::json scores = device.onDisk("scores.json");
  EXPECT_EQ(scores["scores"], nlohmann::json::array({{{"points", score}, {"date", "Mar 11, 2015"}}, entry(50)}));
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{"Quick Play Classic"});
}

// Three "1"s in the top row once the "1" at (3, 0) moves west; nothing else lines up.
const std::vector<std::string> kOneMove = {
    "1 1 2 1 9",       //
    "10 11 12 13 14",  //
    "6 7 8 9 5",       //
    "11 12 13 14 10",  //
    "7 8 9 5 6",
};

TEST_F(GlueSceneTest, ClearedCirclesVanishInBlackAndWhiteAndTheHelpersGlueListStartsAfreshEachGame) {
  // Two games on one device: the second finds out whether the first left glue in the list.
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game);
    std::int64_t t0 = openBoard();
    auto& borderGlue = board()->game().hooks().borderGlue();
    ASSERT_TRUE(board()->game().loadLayout(kOneMove));
    device.runUntil(t0 + 7200);
    EXPECT_TRUE(borderGlue.empty());  // nothing of the game before

    swipe(3, 0, -60, 0);
    device.wait(100);
    // Counts pictures in the piece layer, not grid cells, since the vanishing copies outlive the
    // circles they show.
    auto pictures = [&](const std::string& path) {
      int n = 0;
      for (auto& child : board()->hud().pieceLayer().children())
        if (auto* image = dynamic_cast<eng::Image*>(child.get())) n += image->path() == path;
      return n;
    };
    // All three "1"s of the layout were cleared, so no coloured one remains either.
    EXPECT_EQ(pictures("assets/game/piece_1_bw.png"), 3);
    EXPECT_EQ(pictures("assets/game/piece_1.png"), 0);

    device.wait(1000);
    // The "2" stands at (3, 0) because it traded places with the moved "1".
    EXPECT_EQ(lintrel::layoutRows(board()->game().grid())[0], "glue glue glue 2 9");
    EXPECT_EQ(pictures("assets/game/piece_1_bw.png"), 0);  // the copies are gone
    EXPECT_FALSE(borderGlue.empty());  // the helpers listed the glue they placed
  }
}

}  // namespace
}  // namespace playtest
