/*
 * Checks the clear pass that follows a move or a drop, and the line search that finds the cells
 * for it. Most tests lay out a board with lines already standing, call clearAfterMoves directly
 * and compare its returned cell count with the score, the pending bonus ticks and what the
 * observer recorded. The flag passed in chooses the booking: false scores as a move, true collects
 * into the separate drop score. The last test needs no game and runs the search on a bare grid.
 */
#include "board_test_support.hpp"
#include "game/board/clear_rules.hpp"

namespace boardtest {
namespace {

class ClearTest : public BoardTest {};

// Boards on which lines stand already: the clear pass after a move empties whatever stands anywhere.
TEST_F(ClearTest, AMoveClearsByTheTierTable) {
  // Points are cells times 200 times the tier's factor: 3 x 200 x 1 = 600, 4 x 200 x 2 = 1600, 6 x
  // 200 x 3 = 3600, 10 x 200 x 4 = 8000 and 15 x 200 x 5 = 15000. The tier follows the number of
  // cells, not of lines. The crossing row and column share a cell, so they count 3 + 3 - 1 = 5.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int n;
    std::int64_t points;
    const char* status;
    int ticks;
    BoardSound sound;
  } cases[] = {
      {"a line of three", {"1 1 1 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"},
       3, 600, "", 0, BoardSound::singleScoreSound},
      {"a line of four", {"1 1 1 1 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"},
       4, 1600, "Double Bonus!", 5, BoardSound::doubleScoreSound},
      {"a line of five", {"1 1 1 1 1", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"},
       5, 2000, "Double Bonus!", 5, BoardSound::doubleScoreSound},
      {"a row and a column crossing", {"5 6 2 8 9", "10 11 2 13 14", "2 2 2 9 5", "11 12 13 14 10", "7 8 9 5 6"},
       5, 2000, "Double Bonus!", 5, BoardSound::doubleScoreSound},
      {"two lines of three", {"1 1 1 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "3 3 3 5 6"},
       6, 3600, "Triple Bonus!", 15, BoardSound::tripleScoreSound},
      {"ten", {"1 1 1 1 1", "2 2 2 2 2", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"},
       10, 8000, "Quad Bonus!", 25, BoardSound::quadScoreSound},
      {"fifteen", {"1 1 1 1 1", "2 2 2 2 2", "3 3 3 3 3", "11 12 13 14 10", "7 8 9 5 6"},
       15, 15000, "Penta Bonus!", 50, BoardSound::pentaScoreSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record for each case, or the sounds and floats of the case before would be counted
    // again.
    seen = RecordingObserver(app);
    play(c.rows);
    EXPECT_EQ(game->clearAfterMoves(false), c.n);
    EXPECT_EQ(game->score(), c.points);
    EXPECT_EQ(seen.statuses, c.status[0] ? std::vector<std::string>{c.status} : std::vector<std::string>{});
    EXPECT_EQ(game->bonusTicksPending(), c.ticks);
    EXPECT_EQ(seen.sounds, std::vector<BoardSound>{c.sound});
    ASSERT_EQ(static_cast<int>(seen.floats.size()), c.n);
    // Each float shows the plain 200 whatever the tier; the factor appears only in the score.
    for (const auto& f : seen.floats) EXPECT_EQ(f.points, 200);
  }
}

TEST_F(ClearTest, EmptiedCellsCountOnceAndStayEmpty) {
  play({"1 1 1 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  game->clearAfterMoves(false);
  EXPECT_EQ(board()[0], ". . . 8 9");
  // A move's pass that finds nothing still makes a sound, the plain move sound checked below.
  EXPECT_EQ(game->clearAfterMoves(false), 0);  // three emptied cells in a row are no line
  EXPECT_EQ(game->score(), 600);
  EXPECT_EQ(seen.sounds.back(), BoardSound::movePieceSound);
  // The grid keeps a piece object in an emptied cell. It shows the empty picture and refuses
  // touches, so code that walks the grid finds a piece there and not null.
  const GridPiece* emptied = game->grid().at(0, 0);
  EXPECT_EQ(emptied->imagePath, "assets/game/piece_empty.png");
  EXPECT_FALSE(game->touchBegan(emptied->image, emptied->home()));
}

TEST_F(ClearTest, AFloatingNumberRisesFromEachEmptiedHome) {
  play({"1 1 1 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  game->clearAfterMoves(false);
  ASSERT_EQ(seen.floats.size(), 3u);
  // Homes lie 149 apart: column 0 is at x = 100 and column 2 at 100 + 2 x 149 = 398.
  EXPECT_EQ(seen.floats[0].at, (lintrel::BoardPoint{100, 207}));
  EXPECT_EQ(seen.floats[2].at, (lintrel::BoardPoint{398, 207}));
  for (const auto& f : seen.floats)
    EXPECT_TRUE(f.durationMs == 500 || f.durationMs == 700 || f.durationMs == 800 || f.durationMs == 900 ||
                f.durationMs == 1100);
}

TEST_F(ClearTest, APlainLineLeavesEarlierBonusTimeAndATierReplacesIt) {
  play({"1 1 1 1 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  game->clearAfterMoves(false);
  EXPECT_EQ(game->bonusTicksPending(), 5);
  // Writes kinds straight into the pieces, so new lines stand without a move that would run a
  // clear pass of its own.
  auto setKinds = [&](std::vector<lintrel::BoardCell> cells, const char* kind) {
    for (auto c : cells) game->grid().at(c.x, c.y)->pieceType = kind;
  };
  // A line of three earns no bonus ticks, and it must not reset the 5 still pending to 0.
  setKinds({{0, 4}, {1, 4}, {2, 4}}, "3");
  game->clearAfterMoves(false);
  EXPECT_EQ(game->bonusTicksPending(), 5);
  setKinds({{0, 2}, {1, 2}, {2, 2}}, "1");
  setKinds({{2, 3}, {3, 3}, {4, 3}}, "2");
  EXPECT_EQ(game->clearAfterMoves(false), 6);
  // The six cells' 15 ticks replace the pending 5; adding them would give 20.
  EXPECT_EQ(game->bonusTicksPending(), 15);
}

TEST_F(ClearTest, ADropsPassCollectsFiftyACircleWithoutSoundOrText) {
  play({"1 1 1 1 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  EXPECT_EQ(game->clearAfterMoves(true), 4);
  // Four circles at 50 make 200. They wait in the drop score, and the game's score stays at 0.
  EXPECT_EQ(game->curentDropScore(), 200);
  EXPECT_EQ(game->score(), 0);
  EXPECT_TRUE(seen.sounds.empty());
  EXPECT_TRUE(seen.statuses.empty());
  ASSERT_EQ(seen.floats.size(), 4u);
  for (const auto& f : seen.floats) EXPECT_EQ(f.points, 50);
  EXPECT_EQ(game->clearAfterMoves(true), 0);
  EXPECT_TRUE(seen.sounds.empty());
}

TEST_F(ClearTest, AMoveClearsALineADropLeftStanding) {
  play({"1 1 1 8 9", "10 11 12 13 14", "6 3 8 9 5", "11 12 13 14 10", "7 8 9 5 6"});
  // The "3" goes down into row 3, away from the line in row 0, so the 600 points can only come
  // from the line that stood before.
  swipe(1, 2, 0, 40);  // a "3" that makes no line of its own
  EXPECT_EQ(game->score(), 600);
  EXPECT_EQ(game->clearAfterMoves(true), 0);
}

TEST(LineSearch, EachPieceSeesItsRowColumnDownRightDiagonalAndOneUpRightWindow) {
  lintrel::Grid grid(lintrel::classicPlayMode().geometry);
  auto kinds = lintrel::parseLayout({"5 6 2 8 9", "10 2 12 13 14", "2 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"},
                                    grid.defs());
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) {
      auto p = std::make_shared<GridPiece>();
      // The parsed kinds are indexed by column first, then row, although the layout is written in
      // rows.
      p->xPosition = x, p->yPosition = y, p->pieceType = (*kinds)[x][y];
      grid.set(x, y, p);
    }
  std::vector<lintrel::BoardCell> cells;
  // An up-right line is reported only from its lower-left end: (1, 1) gives nothing, while (0, 2)
  // gives all three cells, its own first.
  lintrel::clearByPiece(grid, 1, 1, cells);
  EXPECT_TRUE(cells.empty());  // the middle of an up-right line
  lintrel::clearByPiece(grid, 0, 2, cells);
  EXPECT_EQ(cells, (std::vector<lintrel::BoardCell>{{0, 2}, {1, 1}, {2, 0}}));
  cells.clear();
  lintrel::findLines(grid, cells);
  EXPECT_EQ(cells.size(), 3u);
}

}  // namespace
}  // namespace boardtest
