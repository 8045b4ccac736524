/*
 * Plays the glue mode on hand-written boards and reads the grid back at set times on the app
 * clock. Each test starts through playGlue, then moves time or touches the board and compares
 * cells by kind. The times build on one another: the seed delay, the spread over the board, then
 * the reset's fade and a fresh seed delay.
 */
#include "game/board/board_test_support.hpp"
#include "game/board/modes/glue.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace boardtest {
namespace {

class GlueBoardTest : public BoardTest {
 protected:
  void SetUp() override { app.module<lintrel::Theme>().fill("material"); }

  void playGlue(const std::vector<std::string>& rows) {
    play(rows, lintrel::gluePlayMode());
  }
  int glueCells() const {
    int n = 0;
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y) n += kind(x, y) == "glue";
    return n;
  }
  bool cornerIsGlue() const {
    return kind(0, 0) == "glue" || kind(0, 4) == "glue" || kind(4, 0) == "glue" || kind(4, 4) == "glue";
  }
};

TEST_F(GlueBoardTest, TheSeedComesInACornerAndTheGlueCoversTheBoardThenANewBoardIsDealt) {
  playGlue(kQuietBoard);
  runUntilBefore(5000);
  EXPECT_EQ(glueCells(), 0);
  runUntil(5000);
  EXPECT_EQ(glueCells(), 1);
  EXPECT_TRUE(cornerIsGlue());
  // The seed and 24 more cells make the full 5 by 5 board, 24 s after the seed.
  runUntil(5000 + 24000);
  EXPECT_EQ(glueCells(), 25);
  std::int64_t score = game->score();
  runUntil(5000 + 25000 + 800);  // the reset's fade, then the new board
  EXPECT_EQ(glueCells(), 0);
  EXPECT_EQ(game->score(), score);
  // The seed delay starts over with the new board, and the score carries across the reset.
  runUntil(5000 + 25000 + 800 + 5000);
  EXPECT_EQ(glueCells(), 1);
  EXPECT_TRUE(cornerIsGlue());
}

TEST_F(GlueBoardTest, ClearedCellsTurnToGlueAndAreNeverRefilled) {
  playGlue({"1 1 5 1 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  // The row becomes "1 1 1 5 9"; its three cells are empty at first and glue within 600 ms.
  swipe(3, 0, -149, 0);  // the "1" trades with the "5" on its left and completes the row
  EXPECT_EQ(board()[0], ". . . 5 9");
  app.advanceMs(600);
  EXPECT_EQ(board()[0], "glue glue glue 5 9");
  EXPECT_GT(game->score(), 0);
}

TEST_F(GlueBoardTest, GlueNeverMakesOrJoinsALine) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"three glue in a row", {"glue glue glue 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}},
      {"circles broken by glue", {"1 glue 1 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}},
      {"a glue column", {"glue 6 7 8 9", "glue 11 12 13 14", "glue 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playGlue(c.rows);
    auto before = board();
    EXPECT_EQ(game->clearAfterMoves(false), 0);
    EXPECT_EQ(board(), before);
  }
}

TEST_F(GlueBoardTest, ATouchOnGlueHoldsNothing) {
  playGlue({"glue 1 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  // A refused touch must leave nothing held, or the swipe from (1, 0) below would fail.
  EXPECT_FALSE(game->touchBegan(game->grid().at(0, 0)->image, game->grid().at(0, 0)->home()));
  swipe(0, 0, 149, 0);
  EXPECT_EQ(kind(0, 0), "glue");
  swipe(1, 0, 149, 0);  // the next touch on a circle works at once
  EXPECT_EQ(kind(2, 0), "1");
}

TEST_F(GlueBoardTest, ACircleTradesPlacesWithGlue) {
  playGlue({"glue 1 7 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  swipe(1, 0, -149, 0);
  EXPECT_EQ(kind(0, 0), "1");
  EXPECT_EQ(kind(1, 0), "glue");
}

TEST_F(GlueBoardTest, WhilePausedTheGlueStandsStill) {
  playGlue(kQuietBoard);
  game->pause();
  // The pause outlasts the 5 s seed delay. It began before any of the delay had run, so the full 5
  // s is still due after resume.
  app.advanceMs(8000);
  EXPECT_EQ(glueCells(), 0);
  game->resume();
  app.advanceMs(5000);
  EXPECT_EQ(glueCells(), 1);
}

TEST_F(GlueBoardTest, TimeUpGoesStraightToTheSummaryAndStopsTheGlue) {
  playGlue(kQuietBoard);
  runToTick(494);
  EXPECT_TRUE(game->finished());
  EXPECT_EQ(game->stageState(), StageState::notstarted);
  // The count at time up depends on how far the spread has come, so it is compared with itself 3 s
  // later.
  int n = glueCells();
  app.advanceMs(3000);
  EXPECT_EQ(glueCells(), n);
}

}  // namespace
}  // namespace boardtest
