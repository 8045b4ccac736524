// Rowlumns on the engine alone: full rows and columns clear, nothing shorter does, and a player's
// clear pays by its circles' tier.
#include "game/board/board_test_support.hpp"
#include "game/board/modes/rowlumns.hpp"

namespace boardtest {
namespace {

using lintrel::BoardCell;

// Checks the rule first by calling it directly on loaded layouts, then through whole moves in a
// running game, where clears, points, status text and bonus ticks follow from it. The last two
// tests cover what surrounds the rule: a tap that trades without clearing, and the deal of a new
// board.
TEST(RowlumnsRule, FindsOnlyFullRowsAndColumns) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    // Counts entries in the list, not distinct cells: a crossing row and column give 5 + 5 = 10,
    // with the shared cell in twice.
    std::size_t found;
  } cases[] = {
      {"a full column", {"1 5 6 7 8", "1 9 10 11 12", "1 13 14 5 6", "1 7 8 9 10", "1 11 12 13 14"}, 5},
      {"a full row", {"5 6 7 8 9", "3 3 3 3 3", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 5},
      {"a row of 4s", {"5 6 7 8 9", "10 11 12 13 14", "4 4 4 4 4", "11 12 13 14 10", "7 8 9 5 6"}, 5},
      {"a row and a column crossing (listed twice)",
       {"5 6 2 8 9", "10 11 2 13 14", "2 2 2 2 2", "11 12 2 14 10", "7 8 2 5 6"}, 10},
      {"four and one other", {"1 1 1 1 5", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 0},
      {"a run of three", {"1 1 1 8 9", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 0},
      {"a full diagonal", {"1 6 7 8 9", "10 1 12 13 14", "6 7 1 9 5", "11 12 13 1 10", "7 8 9 5 1"}, 0},
      {"a 4 is no wildcard", {"1 1 4 1 1", "10 11 12 13 14", "6 7 8 9 5", "11 12 13 14 10", "7 8 9 5 6"}, 0},
      {"an emptied column", {". 6 7 8 9", ". 11 12 13 14", ". 7 8 9 5", ". 12 13 14 10", ". 8 9 5 6"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    eng::App app{boardConfig(dir)};
    BoardGame game(app, lintrel::rowlumnsPlayMode(), nullptr, 7);
    ASSERT_TRUE(game.loadLayout(c.rows));
    std::vector<BoardCell> found;
    lintrel::rowlumnsRule(game.grid(), found);
    EXPECT_EQ(found.size(), c.found);
  }
}

class RowlumnsTest : public BoardTest {};

// Points are circles x 200 x the tier's multiplier: 5 x 200 x 2 = 2000, 9 x 200 x 3 = 5400, 10 x
// 200 x 4 = 8000. The crossing lines pay for 9 circles, not 10, so the cell that the rule lists
// twice must be cleared and paid once.
TEST_F(RowlumnsTest, AFullLinePaysByTheTierOfItsCircles) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    // The cell where the drag starts and its offset in pixels; positive dy points down the rows.
    // In the second case the "2" at (1, 1) goes diagonally to (2, 2), trades with the 7 and
    // completes both lines.
    int x, y;
    double dx, dy;
    int cleared;
    std::int64_t points;
    const char* status;
    int ticks;
  } cases[] = {
      {"a column", {"1 5 6 7 8", "1 9 10 11 12", "1 13 14 5 6", "1 7 8 9 10", "11 1 12 13 14"}, 1, 4, -40, 0, 5, 2000,
       "Double Bonus!", 5},
      {"a row and a column through the moved circle",
       {"5 6 2 8 9", "10 2 2 13 14", "2 2 7 2 2", "11 12 2 14 10", "7 8 2 5 6"}, 1, 1, 40, 40, 9, 5400,
       "Triple Bonus!", 15},
      {"two columns by one trade", {"1 3 6 7 8", "1 3 10 11 12", "1 3 14 5 6", "1 3 8 9 10", "3 1 12 13 14"}, 1, 4,
       -40, 0, 10, 8000, "Quad Bonus!", 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh observer for each case, or the floats and statuses of the case before would be
    // counted again.
    seen = RecordingObserver(app);
    play(c.rows, lintrel::rowlumnsPlayMode());
    swipe(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(seen.floats.size(), static_cast<std::size_t>(c.cleared));
    EXPECT_EQ(game->score(), c.points);
    EXPECT_EQ(seen.statuses, std::vector<std::string>{c.status});
    EXPECT_EQ(game->bonusTicksPending(), c.ticks);
    EXPECT_TRUE(seen.heard(BoardSound::dropSwitchSound));
    game->end();
  }
}

// A tap right of a "1"'s centre moves it east: Classic's rule, from the cell's centre.
TEST_F(RowlumnsTest, ATapMovesByClassicsRuleAndATradeThatClearsNothingStands) {
  // After the trade the row reads "6 1 7 8 9", which has no full line, so nothing clears and the
  // circles stay traded.
  auto rows = kQuietBoard;
  rows[0] = "1 6 7 8 9";
  play(rows, lintrel::rowlumnsPlayMode());
  const GridPiece* p = game->grid().at(0, 0);
  // The offset is larger across (10) than down (3), which makes the move east. Both touches use
  // this same point, so no drag distance can decide the direction.
  lintrel::BoardPoint at{p->home().x + 10, p->home().y + 3};
  game->touchBegan(p->image, at);
  game->touchEnded(p->image, at);
  EXPECT_EQ(kind(1, 0), "1");
  EXPECT_EQ(kind(0, 0), "6");
  EXPECT_TRUE(seen.heard(BoardSound::movePieceSound));
  EXPECT_TRUE(seen.statuses.empty());
}

// The deal is stricter than the clearing rule: three in a line would not clear here, yet a new
// board must not hold them.
TEST_F(RowlumnsTest, ANewBoardHoldsNoThreeEqualBasicCirclesInALine) {
  for (int seed = 1; seed <= 100; ++seed) {
    BoardGame g(app, lintrel::rowlumnsPlayMode(), nullptr, seed);
    g.populateGrid();
    for (int x = 0; x <= 4; ++x)
      for (int y = 0; y <= 4; ++y) {
        const lintrel::Kind& k = g.grid().kindAt(x, y);
        EXPECT_TRUE(k == "1" || k == "2" || k == "3" || k == "4") << k;
        // Lines of "4" are allowed in a deal; only "1" to "3" are held to the rule.
        if (k == "4") continue;
        // Each run is caught from its leftmost or top cell. The bound is tested first, so x + 2
        // and y + 2 never pass 4, the last cell.
        const bool rowRun = x <= 2 && k == g.grid().kindAt(x + 1, y) && k == g.grid().kindAt(x + 2, y);
        const bool columnRun = y <= 2 && k == g.grid().kindAt(x, y + 1) && k == g.grid().kindAt(x, y + 2);
        EXPECT_FALSE(rowRun || columnRun) << seed;
      }
  }
}

}  // namespace
}  // namespace boardtest
