// Whose touch it is: a touch moves only the circle it began on, a circle caught mid-glide follows
// the finger from where it is drawn, and a held circle that turns to glue leaves the finger.
#include "engine/input/touch_input.hpp"
#include "game/board/board_layout.hpp"
#include "play_test_support.hpp"
#include "register_boards.hpp"

namespace playtest {
namespace {

// A pattern board: a blank, a locked circle and an empty cell each stand west of a "1" whose east
// neighbour it could trade with.
const std::vector<std::string> kPatternBoard = {
    "20 1 2 3 2 3",       //
    "1_locked 1 2 3 2 3",  //
    ". 1 2 3 2 3",         //
    "2 3 1 2 3 2",         //
    "3 2 3 1 2 1",         //
    "2 3 2 3 1 2",
};

// A glue board: glue west of a "1", and a "1" in the middle, with no line anywhere.
const std::vector<std::string> kGlueBoard = {
    "glue 1 5 6 7",    //
    "8 9 10 11 12",    //
    "13 14 1 6 7",     //
    "8 9 10 11 12",    //
    "13 14 5 6 7",
};

class PlayTouchTest : public ::testing::Test {
 protected:
  PlayDevice device;

  void SetUp() override {
    registerBoards(device.app(), {"playpatternsendless", "playglue"});
  }

  // Opens a board, lays out the rows and plays from the end of its countdown.
  PlayScene& play(const std::string& key, const std::vector<std::string>& rows) {
    while (device.app().scenes().busy()) device.app().step();
    device.app().scenes().purgeScene(key);
    device.app().scenes().gotoScene(key, {.effect = "crossFade", .time = 200});
    std::int64_t created = device.app().clock().nowMs();
    device.app().step();
    auto* board = dynamic_cast<PlayScene*>(device.app().scenes().loaded(key));
    EXPECT_NE(board, nullptr) << key;
    EXPECT_TRUE(board->game().loadLayout(rows));
    device.runUntil(created + 7200);
    return *board;
  }

  lintrel::BoardPoint centre(PlayScene& board, int x, int y) { return board.game().grid().defs().centreOf(x, y); }

  // Every picture on its own cell's centre.
  static bool allHome(PlayScene& board) {
    const lintrel::Grid& grid = board.game().grid();
    for (int x = 0; x <= grid.xSize(); ++x)
      for (int y = 0; y <= grid.ySize(); ++y) {
        eng::Image* image = board.pieces().imageOf(board.game().imageAt(x, y));
        lintrel::BoardPoint home = grid.defs().centreOf(x, y);
        if (!image || std::abs(image->x - home.x) > 0.5 || std::abs(image->y - home.y) > 0.5) return false;
      }
    return true;
  }
};

TEST_F(PlayTouchTest, ATouchThatBeginsOffACircleMovesNothingWhereItLifts) {
  struct Case {
    const char* what;
    std::string scene;
    const std::vector<std::string>* rows;
    double fromX, fromY;  // cells; a half-way value is the gap between two pictures
    int toX, toY;         // the circle the finger lifts on
  };
  const std::vector<Case> cases = {
      {"a blank", "playpatternsendless", &kPatternBoard, 0, 0, 1, 0},
      {"a locked circle", "playpatternsendless", &kPatternBoard, 0, 1, 1, 1},
      {"an empty cell", "playpatternsendless", &kPatternBoard, 0, 2, 1, 2},
      {"the gap between two circles of a pattern", "playpatternsendless", &kPatternBoard, 1.5, 3, 2, 3},
      {"glue", "playglue", &kGlueBoard, 0, 0, 1, 0},
      {"the gap between two circles of the glue board", "playglue", &kGlueBoard, 1.5, 2, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayScene& board = play(c.scene, *c.rows);
    const lintrel::GridDefs& defs = board.game().grid().defs();
    auto before = lintrel::layoutRows(board.game().grid());
    float fromX = static_cast<float>(defs.xStart + c.fromX * defs.xSpacing);
    float fromY = static_cast<float>(defs.yStart + c.fromY * defs.ySpacing);
    lintrel::BoardPoint to = centre(board, c.toX, c.toY);
    device.driver().drag(fromX, fromY, static_cast<float>(to.x), static_cast<float>(to.y), 200);
    device.wait(100);
    EXPECT_EQ(lintrel::layoutRows(board.game().grid()), before);
    EXPECT_TRUE(allHome(board));
    EXPECT_FALSE(board.game().dragging());

    // The same lift, from the circle itself, is a move: the table would have seen one.
    device.driver().drag(static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.x),
                         static_cast<float>(to.y), 200);
    device.wait(100);
    EXPECT_NE(lintrel::layoutRows(board.game().grid()), before);
  }
}

// A column whose lowest cell is empty: the Unlock Switch drops the four circles above it.
const std::vector<std::string> kDropBoard = {
    "3 9 13 9 5",    //
    "10 11 12 13 14",  //
    "6 7 8 5 6",     //
    "11 12 9 14 10",   //
    ". 8 5 6 7",
};

TEST_F(PlayTouchTest, ACircleCaughtMidGlideFollowsFromWhereItIsDrawn) {
  device.openBoard();
  PlayScene& board = device.scene();
  ASSERT_TRUE(board.game().loadLayout(kDropBoard));
  device.runUntil(device.app().clock().nowMs() + 7200);

  const lintrel::PieceRef three = board.game().grid().ref(0, 0);
  device.tapCentre(*board.hud().unlockSwitch());
  device.wait(300);  // the glide of 400 ms is under way
  eng::Image* image = board.pieces().imageOf(three->image);
  ASSERT_NE(image, nullptr);
  lintrel::BoardPoint home = three->home();
  ASSERT_GT(home.y - image->y, 10) << "the circle is not gliding";
  float drawnX = image->x, drawnY = image->y;

  auto& touch = device.app().touch();
  touch.began(drawnX, drawnY, 3);
  touch.moved(drawnX + 20, drawnY, 3);
  EXPECT_FLOAT_EQ(image->x, drawnX + 20);
  EXPECT_FLOAT_EQ(image->y, drawnY);
  device.wait(200);  // the glide does not pull it on under the finger
  EXPECT_FLOAT_EQ(image->y, drawnY);
  touch.ended(drawnX + 20, drawnY, 3);
  device.wait(100);
  EXPECT_FALSE(board.game().dragging());
}

TEST_F(PlayTouchTest, AHeldCircleCaughtByGlueLeavesTheFingerGluedOnItsCell) {
  PlayScene& board = play("playglue", kGlueBoard);
  lintrel::BoardGame& game = board.game();
  // The "1" in the middle is held away from its cell while its cell turns to glue.
  lintrel::BoardPoint c = centre(board, 2, 2);
  auto& touch = device.app().touch();
  touch.began(static_cast<float>(c.x), static_cast<float>(c.y), 4);
  touch.moved(static_cast<float>(c.x + 40), static_cast<float>(c.y + 30), 4);
  ASSERT_TRUE(game.dragging());
  lintrel::GridPiece& held = *game.grid().ref(2, 2);
  game.removePieceAt(2, 2);  // what the glue does: empties it, and half a second later glues it
  device.wait(600);
  EXPECT_EQ(held.pieceType, "glue");
  EXPECT_FALSE(game.dragging());
  EXPECT_FALSE(board.pieces().heldImage().has_value());
  EXPECT_TRUE(allHome(board));
  // The finger goes on and lifts over a circle: nothing follows it and nothing moves.
  auto before = lintrel::layoutRows(game.grid());
  lintrel::BoardPoint one = centre(board, 1, 0);
  touch.moved(static_cast<float>(one.x), static_cast<float>(one.y), 4);
  touch.ended(static_cast<float>(one.x), static_cast<float>(one.y), 4);
  device.wait(100);
  EXPECT_EQ(lintrel::layoutRows(game.grid()), before);
  EXPECT_TRUE(allHome(board));
}

}  // namespace
}  // namespace playtest
