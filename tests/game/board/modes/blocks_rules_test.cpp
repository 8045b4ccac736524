/*
 * Checks the rule that only 2 x 2 squares of one kind clear, from the bare search up to moves,
 * drops, refills and deals. Most tests lay out a known 5 x 5 board through playBlocks, act on it
 * with a direct call, a swipe or an Unlock press, and then read the grid, the score and what the
 * recorder saw. A square is named by its lower-right cell, and both findSquares and the redraw in
 * checkPieceType follow that. Random refills and deals are repeated over many seeds, with
 * findSquares as the judge.
 */
#include <set>

#include "game/board/board_test_support.hpp"
#include "game/board/modes/blocks.hpp"
#include "game/board/modes/square_rules.hpp"

namespace boardtest {
namespace {

using lintrel::blocksPlayMode;
using lintrel::BoardCell;
using lintrel::Kind;

class BlocksTest : public BoardTest {
 protected:
  BoardGame& playBlocks(const std::vector<std::string>& rows) { return play(rows, blocksPlayMode()); }
};

// kQuietBoard with its first rows replaced.
std::vector<std::string> quietWith(std::initializer_list<const char*> firstRows) {
  // A copy, so the shared quiet board stays as it is for the other tests. Rows not given keep
  // their quiet content; more rows than the board has would write past its end.
  auto rows = kQuietBoard;
  std::size_t i = 0;
  for (const char* r : firstRows) rows[i++] = r;
  return rows;
}

TEST(BlocksMode, HasItsOwnTextsKindsAndListAndNoBomb) {
  lintrel::PlayMode m = blocksPlayMode();
  EXPECT_EQ(m.sceneKey, "playblocks");
  EXPECT_EQ(m.title, "Challenge Mode: Blocks");
  EXPECT_EQ(m.ruleLine, "Clear circles in 2 by 2 blocks.");
  EXPECT_EQ(m.drops.refillKinds, (std::vector<Kind>{"1", "2", "3"}));
  // Both bomb settings are pinned: no kind to place and a limit of zero per refill.
  EXPECT_FALSE(m.drops.bombKind.has_value());
  EXPECT_EQ(m.drops.maxBombsPerRefill, 0);
  EXPECT_EQ(m.scoreKey, "scoresblocks");
  EXPECT_EQ(m.shareKey, "blocks");
  EXPECT_EQ(m.analyticsEvent, "Quick Play Blocks");
}

// The tiers count circles, not squares: one square already reaches the Double tier.
TEST_F(BlocksTest, AMovesPassClearsSquaresAndPaysByTheCirclesTheyHold) {
  // n is both the circles cleared and the floating numbers shown. Points are n x 200 x the tier's
  // factor: 4 circles pay 4 x 200 x 2 = 1600, 9 pay 9 x 200 x 3 = 5400, 16 pay 16 x 200 x 5 =
  // 16000. An empty status means that nothing clears.
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int n;
    std::int64_t points;
    const char* status;
    int ticks;
    BoardSound sound;
  } cases[] = {
      {"one square", quietWith({"2 2 7 8 9", "2 2 12 13 14"}), 4, 1600, "Double Bonus!", 5,
       BoardSound::doubleScoreSound},
      {"a 2 x 3 rectangle", quietWith({"2 2 2 8 9", "2 2 2 13 14"}), 6, 3600, "Triple Bonus!", 15,
       BoardSound::tripleScoreSound},
      {"a 3 x 2 rectangle", quietWith({"3 3 7 8 9", "3 3 12 13 14", "3 3 8 9 5"}), 6, 3600, "Triple Bonus!", 15,
       BoardSound::tripleScoreSound},
      {"two separate squares", quietWith({"2 2 7 3 3", "2 2 12 3 3"}), 8, 4800, "Triple Bonus!", 15,
       BoardSound::tripleScoreSound},
      {"two squares of two kinds side by side", quietWith({"1 1 2 2 9", "1 1 2 2 14"}), 8, 4800, "Triple Bonus!", 15,
       BoardSound::tripleScoreSound},
      {"a 3 x 3 block", quietWith({"1 1 1 8 9", "1 1 1 13 14", "1 1 1 9 5"}), 9, 5400, "Triple Bonus!", 15,
       BoardSound::tripleScoreSound},
      {"a 2 x 5 rectangle", quietWith({"3 3 3 3 3", "3 3 3 3 3"}), 10, 8000, "Quad Bonus!", 25,
       BoardSound::quadScoreSound},
      {"a 4 x 4 block", quietWith({"1 1 1 1 9", "1 1 1 1 14", "1 1 1 1 5", "1 1 1 1 10"}), 16, 16000, "Penta Bonus!",
       50, BoardSound::pentaScoreSound},
      {"an L of three is no square", quietWith({"2 2 7 8 9", "2 11 12 13 14"}), 0, 0, "", 0,
       BoardSound::movePieceSound},
      {"a row of five is no square", quietWith({"1 1 1 1 1"}), 0, 0, "", 0, BoardSound::movePieceSound},
      {"a row and a column of three are no square", quietWith({"2 2 2 8 9", "10 11 2 13 14", "6 7 2 9 5"}), 0, 0, "", 0,
       BoardSound::movePieceSound},
      {"four emptied cells are no square", quietWith({". . 7 8 9", ". . 12 13 14"}), 0, 0, "", 0,
       BoardSound::movePieceSound},
      {"a diagonal pair of pairs is no square", quietWith({"2 7 2 8 9", "7 2 12 2 14"}), 0, 0, "", 0,
       BoardSound::movePieceSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run in one test, so the recorder starts afresh; otherwise sounds and floats of
    // earlier cases would be counted again.
    seen = RecordingObserver(app);
    playBlocks(c.rows);
    EXPECT_EQ(game->clearAfterMoves(false), c.n);
    EXPECT_EQ(game->score(), c.points);
    // An empty status must compare with an empty list, not with a list holding one empty string.
    EXPECT_EQ(seen.statuses, c.status[0] ? std::vector<std::string>{c.status} : std::vector<std::string>{});
    EXPECT_EQ(game->bonusTicksPending(), c.ticks);
    EXPECT_EQ(seen.sounds, std::vector<BoardSound>{c.sound});
    ASSERT_EQ(static_cast<int>(seen.floats.size()), c.n);
    // Each float shows the plain 200, before the tier's factor: the 4 x 4 block shows sixteen of
    // them, 3200 in sum, yet scores 16000.
    for (const auto& f : seen.floats) EXPECT_EQ(f.points, 200);
  }
}

TEST(FindSquares, ListsEachSquaresCellsInOrderAndSharedCellsOnce) {
  lintrel::Grid grid(lintrel::blocksPlayMode().geometry);
  auto kinds = lintrel::parseLayout(quietWith({"2 2 2 8 9", "2 2 2 13 14"}), grid.defs());
  ASSERT_TRUE(kinds);
  // The parsed layout is indexed column first, although its text is written row by row.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y) {
      auto p = std::make_shared<GridPiece>();
      p->xPosition = x, p->yPosition = y, p->pieceType = (*kinds)[x][y];
      grid.set(x, y, p);
    }
  std::vector<BoardCell> found;
  // Within a square the order is lower-right, upper-left, upper-right, lower-left. The second
  // square adds only (2, 1) and (2, 0), since (1, 0) and (1, 1) are already listed: six entries,
  // not eight.
  lintrel::findSquares(grid, found);
  // The square named by (1, 1), then the one named by (2, 1), which shares two cells with it.
  EXPECT_EQ(found, (std::vector<BoardCell>{{1, 1}, {0, 0}, {1, 0}, {0, 1}, {2, 1}, {2, 0}}));
}

TEST_F(BlocksTest, AMoveThatCompletesASquareClearsIt) {
  playBlocks(quietWith({"1 1 7 8 9", "1 11 1 13 14"}));
  swipe(2, 1, -40, 0);  // the "1" trades west with the 11
  EXPECT_EQ(board()[0], ". . 7 8 9");
  EXPECT_EQ(board()[1], ". . 11 13 14");
  EXPECT_EQ(game->score(), 1600);
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Double Bonus!"});
  EXPECT_EQ(game->bonusTicksPending(), 5);
}

TEST_F(BlocksTest, AMoveThatMakesALineButNoSquarePlaysTheMoveSound) {
  playBlocks(quietWith({"5 6 7 8 9", "1 1 12 1 14"}));
  swipe(3, 1, -40, 0);  // a row of three "1" stands, which Classic would clear
  EXPECT_EQ(board()[1], "1 1 1 12 14");
  EXPECT_EQ(game->score(), 0);
  EXPECT_EQ(seen.sounds, std::vector<BoardSound>{BoardSound::movePieceSound});
}

TEST_F(BlocksTest, ASquareMadeByADropPaysFiftyACircleAsGravityBonus) {
  // Column 2 falls one row and completes a square of "2" in the bottom right.
  playBlocks({"5 6 7 8 9", "10 11 12 13 14", "6 7 2 9 5", "11 12 . 2 10", "7 8 2 2 6"});
  game->pressUnlock();
  // Just before 1200 the "2" has already landed in row 3 but nothing is paid yet, which separates
  // the fall from the clear that follows it.
  runUntilBefore(1200);
  EXPECT_EQ(kind(2, 3), "2");
  EXPECT_EQ(game->curentDropScore(), 0);
  runUntil(1200);
  EXPECT_EQ(board()[3], "11 12 . . 10");
  EXPECT_EQ(board()[4], "7 8 . . 6");
  ASSERT_EQ(seen.floats.size(), 4u);
  for (const auto& f : seen.floats) EXPECT_EQ(f.points, 50);
  // Four circles at 50 make 200, with no tier factor, unlike the 1600 a move's square pays.
  EXPECT_EQ(game->score(), 200);
  EXPECT_EQ(seen.statuses.back(), "Gravity Bonus 200!");
}

TEST_F(BlocksTest, TheRedrawBreaksOnlyTheSquareACellCompletesAsItsLowerRight) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int x, y;
    bool useFixList;
    std::set<Kind> results;
  } cases[] = {
      {"the lower-right of a square", quietWith({"2 2 7 8 9", "2 2 12 13 14"}), 1, 1, false, {"1", "3"}},
      {"the lower-right with the fix list", quietWith({"2 2 7 8 9", "2 2 12 13 14"}), 1, 1, true, {"4"}},
      {"the upper-left of a square", quietWith({"2 2 7 8 9", "2 2 12 13 14"}), 0, 0, false, {"2"}},
      {"the lower-left of a square", quietWith({"2 2 7 8 9", "2 2 12 13 14"}), 0, 1, false, {"2"}},
      {"the upper-right of a square", quietWith({"2 2 7 8 9", "2 2 12 13 14"}), 1, 0, false, {"2"}},
      {"the end of a row of three", quietWith({"2 2 2 8 9"}), 2, 0, false, {"2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    playBlocks(c.rows);
    std::set<Kind> results;
    // The redraw is random, so it is repeated until the whole set of outcomes shows. Without the
    // fix list both "1" and "3" must turn up and "2" never; with it, only "4". A cell that
    // completes nothing keeps its kind.
    for (int i = 0; i < 200; ++i) results.insert(game->checkPieceType(kind(c.x, c.y), c.x, c.y, c.useFixList));
    EXPECT_EQ(results, c.results);
  }
}

TEST_F(BlocksTest, ARefilledCellCompletingASquareIsRedrawnButNeverInColumnOrRowZero) {
  lintrel::PlayMode mode = blocksPlayMode();
  // With "2" as the sole refill kind, (1, 1) is bound to complete a square with (0, 0), (1, 0) and
  // (0, 1), whatever the seed.
  mode.drops.refillKinds = {"2"};
  // Column 1's two top cells refill with "2" beside two "2" of column 0; column 0 and row 0 refill too.
  play({". . 7 8 9", "2 . 12 13 14", "2 7 . 9 5", "2 12 13 . 10", "2 8 9 5 6"}, mode, 3);
  game->pressUnlock();
  runUntil(650);
  EXPECT_EQ(kind(0, 0), "2");  // column 0 is never redrawn, nor is row 0
  EXPECT_EQ(kind(1, 0), "2");
  EXPECT_EQ(kind(2, 0), "2");
  EXPECT_EQ(kind(3, 0), "2");
  // The redraw gives "1" or "3" although the refill list holds only "2", so it does not draw from
  // that list.
  EXPECT_TRUE(kind(1, 1) == "1" || kind(1, 1) == "3") << kind(1, 1);
}

TEST_F(BlocksTest, ARefillOfAnEmptiedBoardPlacesOnlyBasicCirclesAndNoSquare) {
  const std::vector<std::string> allEmpty(5, ". . . . .");
  std::set<Kind> kindsSeen;
  for (int seed = 1; seed <= 200; ++seed) {
    seen = RecordingObserver(app);
    play(allEmpty, blocksPlayMode(), seed);
    // Nothing can fall on an empty board, so this one press refills all 25 cells.
    game->pressUnlock();
    app.advanceMs(650);
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) kindsSeen.insert(kind(x, y));
    std::vector<BoardCell> squares;
    lintrel::findSquares(game->grid(), squares);
    EXPECT_TRUE(squares.empty()) << "seed " << seed << "\n" << game->printGrid();
    // -1 means the recorder never saw the event.
    EXPECT_EQ(seen.timeOf("bombArmed"), -1);
  }
  EXPECT_EQ(kindsSeen, (std::set<Kind>{"1", "2", "3"}));
}

TEST_F(BlocksTest, NoDealOfTenThousandHoldsASquareOrAnyKindButTheBasicThree) {
  std::set<Kind> kindsSeen;
  for (int seed = 1; seed <= 10000; ++seed) {
    // Each deal is a game of its own with no observer, filled directly by populateGrid, so no
    // clock has to run.
    BoardGame deal(app, blocksPlayMode(), nullptr, seed);
    deal.populateGrid();
    std::vector<BoardCell> squares;
    lintrel::findSquares(deal.grid(), squares);
    // Stops at the first bad deal, and the printed seed is enough to deal it again.
    ASSERT_TRUE(squares.empty()) << "seed " << seed << "\n" << deal.printGrid();
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) kindsSeen.insert(deal.grid().kindAt(x, y));
  }
  // Equality checks both ways: no other kind was ever dealt, and each of the three was.
  EXPECT_EQ(kindsSeen, (std::set<Kind>{"1", "2", "3"}));
}

}  // namespace
}  // namespace boardtest
