/*
 * Checks how a starting board is dealt and kept free of ready-made lines. Whole games are dealt
 * from fixed seeds through populateGrid, while the redraw rule is tried on small hand-written
 * grids from gridOf. The rule works in two rounds with the same function: first with the basic
 * kinds, then as a fix pass whose list holds only "4". That is why lines of "4" may survive a deal
 * and lines of other kinds may not. The last tests cover what the first move does with such a line
 * and which layouts are refused.
 */
#include <set>

#include "board_test_support.hpp"
#include "game/board/clear_rules.hpp"
#include "game/board/deal_rules.hpp"

namespace boardtest {
namespace {

using lintrel::Grid;
using lintrel::Kind;

// Builds a grid without a game. The pieces get only a position and a kind, which is all that the
// line and redraw rules are tested on here.
Grid gridOf(const std::vector<std::string>& rows) {
  Grid grid(lintrel::classicPlayMode().geometry);
  auto kinds = lintrel::parseLayout(rows, grid.defs());
  EXPECT_TRUE(kinds.has_value());
  // xSize and ySize are the last valid indexes and not counts, so the loops include them.
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      auto p = std::make_shared<GridPiece>();
      p->xPosition = x, p->yPosition = y, p->pieceType = (*kinds)[x][y];
      grid.set(x, y, p);
    }
  return grid;
}

class DealTest : public BoardTest {};

// The fix pass can itself build a line of "4", so only lines of "1", "2" or "3" count as failures.
// The set of kinds seen guards the other side: all four must turn up over the deals, and nothing
// else.
TEST_F(DealTest, NoLineOfTheBasicKindsStandsAfterTenThousandDeals) {
  std::set<Kind> kindsSeen;
  for (int seed = 1; seed <= 10000; ++seed) {
    BoardGame deal(app, lintrel::classicPlayMode(), nullptr, seed);
    deal.populateGrid();
    std::vector<lintrel::BoardCell> lines;
    lintrel::findLines(deal.grid(), lines);
    // The fatal check stops at the first bad cell and prints the seed and board, enough to deal
    // the same board again.
    for (const auto& cell : lines)
      ASSERT_EQ(deal.grid().kindAt(cell.x, cell.y), "4") << "seed " << seed << "\n" << deal.printGrid();
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) kindsSeen.insert(deal.grid().kindAt(x, y));
  }
  EXPECT_EQ(kindsSeen, (std::set<Kind>{"1", "2", "3", "4"}));
}

TEST_F(DealTest, TheSameSeedDealsTheSameBoard) {
  BoardGame a(app, lintrel::classicPlayMode(), nullptr, 99);
  BoardGame b(app, lintrel::classicPlayMode(), nullptr, 99);
  // The third game has another seed, which shows that the deal really depends on it.
  BoardGame c(app, lintrel::classicPlayMode(), nullptr, 100);
  a.populateGrid(), b.populateGrid(), c.populateGrid();
  EXPECT_EQ(lintrel::layoutRows(a.grid()), lintrel::layoutRows(b.grid()));
  EXPECT_NE(lintrel::layoutRows(a.grid()), lintrel::layoutRows(c.grid()));
}

// Dealing already gives each piece its image id, but lookup by image and touches work only after
// start.
TEST_F(DealTest, DealtImagesWaitUnregisteredUntilTheBoardIsShown) {
  BoardGame deal(app, lintrel::classicPlayMode(), &seen, 3);
  deal.populateGrid();
  lintrel::ImageId image = deal.imageAt(2, 2);
  EXPECT_NE(image, 0u);
  EXPECT_EQ(deal.grid().at(2, 2)->imagePath, "assets/game/piece_" + deal.grid().kindAt(2, 2) + ".png");
  EXPECT_EQ(deal.pieceByImage(image), nullptr);
  EXPECT_FALSE(deal.touchBegan(image, {398, 505}));
  deal.start();
  EXPECT_EQ(deal.pieceByImage(image), deal.grid().at(2, 2));
  EXPECT_EQ(deal.grid().at(2, 2)->home(), (lintrel::BoardPoint{398, 505}));
}

// The list is changed in place and keeps its order. A kind that isn't in it and an empty list are
// both left alone.
TEST(RemoveByValue, TakesEveryEqualEntryAndLeavesOthers) {
  struct Case {
    std::vector<Kind> list;
    Kind kind;
    std::vector<Kind> left;
  } cases[] = {
      {{"1", "2", "3", "1", "2", "3"}, "2", {"1", "3", "1", "3"}},
      {{"4", "4", "4", "4"}, "4", {}},
      {{"1", "2"}, "16", {"1", "2"}},
      {{}, "1", {}},
  };
  for (auto& c : cases) {
    lintrel::removeByValue(c.list, c.kind);
    EXPECT_EQ(c.list, c.left) << c.kind;
  }
}

// The two lists tell the rounds apart: kRedraw can give any basic kind, while kFix can give
// nothing but "4".
const std::vector<Kind> kRedraw{"1", "2", "3", "1", "2", "3"};
const std::vector<Kind> kFix{"4", "4", "4", "4"};

TEST(RedrawRule, TwoHitsGiveTheThirdBasicKind) {
  // (2, 2) completes an up-left line of "1"; a redraw to "2" then completes the row to its left.
  Grid grid = gridOf({
      "1 5 6 7 8",
      "9 1 10 11 12",
      "2 2 1 13 14",
      "5 6 7 8 9",
      "10 11 12 13 14",
  });
  for (int seed = 1; seed <= 50; ++seed) {
    eng::Random rng(seed);
    // At (2, 2) both "1" and "2" would complete a line, so "3" is the only answer whichever kind
    // is drawn first. Fifty seeds cover both orders of drawing.
    EXPECT_EQ(lintrel::redrawAgainstLines(grid, "1", 2, 2, kRedraw, rng), "3") << seed;
  }
}

TEST(RedrawRule, AThirdHitKeepsTheKindAndTheFixPassMakesItWhite) {
  // Four lines through (2, 2), one of each kind: "1" up-left, "2" up-right, "3" to the left, "2" above.
  Grid grid = gridOf({
      "1 5 2 6 2",
      "7 1 2 2 8",
      "3 3 1 9 10",
      "5 6 7 8 9",
      "10 11 12 13 14",
  });
  for (int seed = 1; seed <= 50; ++seed) {
    eng::Random rng(seed);
    Kind kept = lintrel::redrawAgainstLines(grid, "1", 2, 2, kRedraw, rng);
    // All three basic kinds complete a line here, so the rule gives up with one that still does.
    // It can be "2" or "3", depending on the draw, but not the "1" it began with.
    EXPECT_TRUE(kept == "2" || kept == "3") << seed;
    // The rule returns a kind and the test stores it, so that the second round starts from the
    // board the first one left.
    grid.at(2, 2)->pieceType = kept;
    EXPECT_EQ(lintrel::redrawAgainstLines(grid, kept, 2, 2, kFix, rng), "4");
  }
}

TEST(RedrawRule, CellsOffTheBoardNeverMatch) {
  Grid grid = gridOf({
      "1 1 5 6 1",
      "7 8 9 10 11",
      "12 13 14 5 6",
      "7 8 9 10 11",
      "12 13 14 5 6",
  });
  eng::Random rng(1);
  // Left of (1, 0) stands a single "1" and then the edge, which must not count as a match. At (2,
  // 0) two real neighbours match, so the kind has to change.
  EXPECT_EQ(lintrel::redrawAgainstLines(grid, "1", 1, 0, kRedraw, rng), "1");
  EXPECT_EQ(lintrel::redrawAgainstLines(grid, "1", 4, 0, kRedraw, rng), "1");
  EXPECT_NE(lintrel::redrawAgainstLines(grid, "1", 2, 0, kRedraw, rng), "1");
}

TEST(RedrawRule, TheFixPassTurnsTheLowerLeftEndOfAnUpRightLineWhite) {
  Grid grid = gridOf({
      "5 6 2 7 8",
      "9 2 10 11 12",
      "2 13 14 5 6",
      "7 8 9 10 11",
      "12 13 14 5 6",
  });
  eng::Random rng(1);
  // Only (0, 2) sees the whole diagonal, so it alone becomes "4". One changed cell is enough to
  // break the line.
  lintrel::cleanGridWith(grid, lintrel::redrawAgainstLines, kFix, rng);
  EXPECT_EQ(lintrel::layoutRows(grid), (std::vector<std::string>{
                                           "5 6 2 7 8",
                                           "9 2 10 11 12",
                                           "4 13 14 5 6",
                                           "7 8 9 10 11",
                                           "12 13 14 5 6",
                                       }));
}

TEST(RedrawRule, ABoardWithoutLinesIsLeftAsItIs) {
  Grid grid = gridOf(kQuietBoard);
  eng::Random rng(1);
  lintrel::cleanGridWith(grid, lintrel::redrawAgainstLines, kFix, rng);
  EXPECT_EQ(lintrel::layoutRows(grid), kQuietBoard);
}

TEST_F(DealTest, ALineOfWhiteLeftByTheDealGoesWithTheFirstMove) {
  play({
      "5 6 4 7 8",
      "9 4 10 11 12",
      "4 13 14 5 6",
      "7 8 9 10 11",
      "12 13 14 1 6",
  });
  swipe(3, 4, -40, 0);  // a "1" that makes no line of its own
  EXPECT_EQ(kind(0, 2), "empty");
  EXPECT_EQ(kind(1, 1), "empty");
  EXPECT_EQ(kind(2, 0), "empty");
  // The three "4" cells pay like any plain line of three: 3 x 200 = 600.
  EXPECT_EQ(game->score(), 600);
}

TEST_F(DealTest, LayoutsThatDoNotFitAreRefused) {
  game = std::make_unique<BoardGame>(app, lintrel::classicPlayMode(), &seen, 1);
  // The three layouts have too few rows, a row that is too short and a row that is too long.
  EXPECT_FALSE(game->loadLayout({"1 2 3 1 2"}));
  EXPECT_FALSE(game->loadLayout({"1 2 3 1", "1 2 3 1 2", "1 2 3 1 2", "1 2 3 1 2", "1 2 3 1 2"}));
  EXPECT_FALSE(game->loadLayout({"1 2 3 1 2 3", "1 2 3 1 2", "1 2 3 1 2", "1 2 3 1 2", "1 2 3 1 2"}));
  // A refused layout places no pieces, not even from its rows that would fit.
  EXPECT_EQ(game->grid().at(0, 0), nullptr);
}

}  // namespace
}  // namespace boardtest
