// The Patterns board on literal boards: fill, lock and displace, completion, pay, the next pattern
// and the deal.
#include <algorithm>

#include "game/board/board_test_support.hpp"
#include "game/board/modes/patterns.hpp"
#include "game/board/modes/patterns_rules.hpp"

namespace boardtest {
namespace {

using lintrel::Kind;
using lintrel::patternsEndlessPlayMode;

// No blank, no lock: circles that trade freely. Row 0 is rewritten by the cases.
const std::vector<std::string> kOpenBoard = {
    "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2", "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 4",
};

// Compares whole kind names, so "1_locked" does not count as "1". xSize() and ySize() are the last
// valid indices, not the number of cells, hence the inclusive loops.
int countKind(const lintrel::Grid& grid, const Kind& kind) {
  int n = 0;
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) n += grid.kindAt(x, y) == kind;
  return n;
}

// Plays the cases on the endless mode, so that no clock can end a game or take up bonus ticks
// while a case runs.
class PatternsTest : public BoardTest {
 protected:
  BoardGame& playPatterns(std::vector<std::string> rows) { return play(rows, patternsEndlessPlayMode()); }
  // Asks the board itself by starting a real touch on the piece. A touch that was taken is
  // cancelled again, so the probe leaves no circle held for the swipes that follow. The cell must
  // hold a piece object; a hole has one too, of kind "empty".
  bool touchable(int x, int y) {
    const GridPiece* p = game->grid().at(x, y);
    bool took = game->touchBegan(p->image, p->home());
    if (took) game->touchCancelled(p->image);
    return took;
  }
};

TEST(PatternsMode, BothGamesShareTheBoardTextsAndList) {
  for (const lintrel::PlayMode& m : {lintrel::patternsEndlessPlayMode(), lintrel::patternsTimedPlayMode()}) {
    SCOPED_TRACE(m.sceneKey);
    EXPECT_EQ(m.title, "Challenge Mode: Patterns");
    EXPECT_EQ(m.ruleLine, "Fill blanks with one color.\nYellow circles are wildcards.");
    EXPECT_EQ(m.geometry.columns(), 6);
    EXPECT_EQ(m.geometry.centreOf(5, 5), (lintrel::BoardPoint{85 + 625, 190 + 625}));
    EXPECT_EQ(m.geometry.pieceSize, 105);
    EXPECT_FALSE(m.hasUnlockSwitch());
    EXPECT_FALSE(m.drops.bombKind.has_value());
    EXPECT_EQ(m.scoreKey, "scorespatterns");
    EXPECT_EQ(m.shareKey, "patterns");
    EXPECT_EQ(m.analyticsEvent, "Quick Play Patterns");
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(m.drops.boardButton.has_value());
    EXPECT_EQ(m.drops.boardButton->label, "Reset");
    EXPECT_EQ(m.pauseLabel, "Finish");
  }
  EXPECT_EQ(lintrel::patternsEndlessPlayMode().sceneKey, "playpatternsendless");
  EXPECT_EQ(lintrel::patternsEndlessPlayMode().clock.ending, lintrel::GameEnding::finishButton);
  lintrel::PlayMode timed = lintrel::patternsTimedPlayMode();
  EXPECT_EQ(timed.sceneKey, "playpatterns");
  // A timed game with this ending still gains bonus ticks from large patterns, as the 50 ticks in
  // the clock test show.
  EXPECT_EQ(timed.clock.ending, lintrel::GameEnding::timedNoBonus);
}

// Each case rewrites row 0, makes one swipe and compares the row and the status messages. A trade
// of two 1s leaves the row as it was, so only the missing message tells it from a refusal. A
// release off the board is silent as well, while a release on a hole reports an invalid move. The
// wildcard is refused with dy 0 and accepted with dy 10.
TEST_F(PatternsTest, AMoveTradesFillsDisplacesOrIsRefused) {
  struct Case {
    const char* name;
    const char* row0;
    int x, y;
    double dx, dy;
    const char* after;
    const char* status;  // "" for none
  } cases[] = {
      {"a 1 east onto a blank locks there", "1 20 3 1 2 3", 0, 0, 40, 0, ". 1_locked 3 1 2 3", ""},
      {"a 1 east onto a 1 trades", "1 1 3 1 2 3", 0, 0, 40, 0, "1 1 3 1 2 3", ""},
      {"a 1 onto a hole is refused", "1 . 3 1 2 3", 0, 0, 40, 0, "1 . 3 1 2 3", "Oops! Invalid Move"},
      {"a 1 west off the board goes home", "1 20 3 1 2 3", 0, 0, -40, 0, "1 20 3 1 2 3", ""},
      {"a wildcard level with its home is refused", "4 20 3 1 2 3", 0, 0, 40, 0, "4 20 3 1 2 3",
       "Oops! Invalid Move"},
      {"a wildcard at 20 degrees fills east", "4 20 3 1 2 3", 0, 0, 40, 10, ". 4_locked 3 1 2 3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh recording for each case, so that a message from an earlier swipe cannot satisfy or
    // spoil the check below.
    seen = RecordingObserver(app);
    auto rows = kOpenBoard;
    rows[0] = c.row0;
    rows[5] = "3 1 2 3 1 20";  // a second blank, so that one fill completes nothing
    playPatterns(rows);
    swipe(c.x, c.y, c.dx, c.dy);
    EXPECT_EQ(board()[0], c.after);
    // An empty status string means that no message at all may appear, not that an empty one is
    // sent.
    EXPECT_EQ(seen.statuses, *c.status ? std::vector<std::string>{c.status} : std::vector<std::string>{});
  }
}

TEST_F(PatternsTest, FillingLeavesAHoleAndDisplacingFreesTheCircleWhereTheMoverStood) {
  auto rows = kOpenBoard;
  rows[0] = "1 20 3 1 2 3";
  rows[1] = "2 3 20 2 3 1";
  playPatterns(rows);
  swipe(0, 0, 40, 0);  // a 1 fills (1, 0)
  EXPECT_EQ(kind(1, 0), "1_locked");
  EXPECT_EQ(kind(0, 0), "empty");
  // The other blank, at (2, 1), is still open. It keeps the single locked 1 from counting as a
  // finished pattern and being cleared before the checks.
  EXPECT_EQ(countKind(game->grid(), "20"), 1);
  EXPECT_FALSE(touchable(1, 0));
  EXPECT_FALSE(touchable(0, 0));
  EXPECT_FALSE(touchable(2, 1));  // a blank takes no touch
  // One move sound and nothing else: no completion took place, and the three refused touches above
  // added no sound either.
  EXPECT_EQ(seen.sounds, std::vector<BoardSound>{BoardSound::movePieceSound});

  // A 2 displaces the locked 1: the 1 stands free where the 2 was and moves again.
  rows = kOpenBoard;
  rows[0] = "3 1_locked 3 1 2 3";
  // The blank at (2, 1) is needed here too. Without it the 2 that displaces the 1 would be the
  // only locked circle, which is a complete pattern, and it would be cleared at once.
  rows[1] = "2 3 20 2 3 1";
  playPatterns(rows);
  swipe(0, 1, 40, -40);
  EXPECT_EQ(kind(1, 0), "2_locked");
  EXPECT_EQ(kind(0, 1), "1");
  EXPECT_TRUE(touchable(0, 1));
  EXPECT_FALSE(touchable(1, 0));
}

// Runs the completion rule on bare grids, without a game. A pattern is complete when no blank is
// left and the locked circles share one colour, with the wildcard fitting any. The result is then
// every locked circle: 2_locked, 4_locked and a hole give 2. A lone locked wildcard completes as
// well, while a remaining blank, a second colour or no lock at all gives 0.
TEST(PatternsCompletion, OneColourWithTheWildcardClearsEveryLockedCircle) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int clears;
  } cases[] = {
      {"a blank left", {"1_locked 20 1 2 3 1", "2 3 1 2 3 1", "3 1 2 3 1 2", "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2"}, 0},
      {"all ones", {"1_locked 1_locked 1 2 3 1", "2 3 1 2 3 1", "3 1 2 3 1 2", "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2"}, 2},
      {"twos and the wildcard",
       {"2_locked 4_locked . 2 3 1", "2 3 1 2 3 1", "3 1 2 3 1 2", "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2"}, 2},
      {"threes and the wildcard",
       {"3_locked 4_locked 3_locked 2 3 1", "2 3 1 2 3 1", "3 1 2 3 1 2", "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2"}, 3},
      {"two colours", {"1_locked 2_locked 1 2 3 1", "2 3 1 2 3 1", "3 1 2 3 1 2", "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2"}, 0},
      {"only the wildcard", {"4_locked . 1 2 3 1", "2 3 1 2 3 1", "3 1 2 3 1 2", "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2"}, 1},
      {"nothing locked", {"1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2", "1 2 3 1 2 3", "2 3 1 2 3 1", "3 1 2 3 1 2"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto kinds = lintrel::parseLayout(c.rows, patternsEndlessPlayMode().geometry);
    // A layout that fails to parse stops the test here, before the result is dereferenced.
    ASSERT_TRUE(kinds);
    lintrel::Grid grid(patternsEndlessPlayMode().geometry);
    for (int x = 0; x < 6; ++x)
      for (int y = 0; y < 6; ++y) {
        auto p = std::make_shared<GridPiece>();
        // The parsed layout is indexed by column first, although the rows are written line by
        // line. Only the kind is set on these pieces, so the completion rule must work without
        // images.
        p->pieceType = (*kinds)[x][y];
        grid.set(x, y, p);
      }
    std::vector<lintrel::BoardCell> found;
    lintrel::findCompletePattern(grid, found);
    EXPECT_EQ(static_cast<int>(found.size()), c.clears);
  }
}

// The counts sit on the edges of the tiers: 3 is the last without a bonus and 4 the first doubled,
// 9 is still tripled and 10 is already quadrupled. Four circles pay 4 * 200 * 2 = 1600 points,
// fifteen pay 15 * 200 * 5 = 15000.
TEST_F(PatternsTest, ACompletedPatternPaysByTheMoveTiers) {
  struct Case {
    int blanks;
    std::int64_t points;
    std::vector<std::string> statuses;
    int bonusTicks;
  } cases[] = {
      {3, 3 * 200, {}, 0},
      {4, 4 * 200 * 2, {"Double Bonus!"}, 5},
      {9, 9 * 200 * 3, {"Triple Bonus!"}, 15},
      {10, 10 * 200 * 4, {"Quad Bonus!"}, 25},
      {15, 15 * 200 * 5, {"Penta Bonus!"}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blanks);
    seen = RecordingObserver(app);
    // Row 5 holds 2s above the last blank at (0, 4); every other filled blank is locked 2 already.
    std::vector<std::string> rows = kOpenBoard;
    // The swipe supplies the last circle, so one fewer is locked in advance. They fill rows 0 to 3
    // from the top left: for 15 blanks, 14 locks cover two rows and two cells of the third. These
    // rows have 24 cells, so a case can ask for at most 25 blanks.
    int locked = c.blanks - 1;
    for (int y = 0; y < 4; ++y) {
      std::string row;
      for (int x = 0; x < 6; ++x) {
        if (x) row += ' ';
        row += locked-- > 0 ? "2_locked" : "1";
      }
      rows[y] = row;
    }
    rows[4] = "20 3 1 3 1 3";
    rows[5] = "3 2 3 1 3 1";
    playPatterns(rows);
    swipe(1, 5, -40, -40);  // the 2 at (1, 5) fills (0, 4) north-west
    EXPECT_EQ(game->score(), c.points);
    EXPECT_EQ(seen.statuses, c.statuses);
    // The endless game never ticks, so the bonus it was awarded stays pending and can be read
    // here.
    EXPECT_EQ(game->bonusTicksPending(), c.bonusTicks);
    // One floating text for each circle of the pattern, not one for the whole payment.
    EXPECT_EQ(static_cast<int>(seen.floats.size()), c.blanks);
    EXPECT_EQ(countKind(game->grid(), "2_locked"), 0);
  }
}

TEST_F(PatternsTest, TheNextPatternStands800MsAfterTheClearingMove) {
  auto rows = kOpenBoard;
  rows[0] = "2 20 3 1 3 1";
  playPatterns(rows);
  // The corner (5, 5) is far from the move, so its image changes only when a whole new pattern is
  // dealt.
  lintrel::ImageId old = game->imageAt(5, 5);
  std::int64_t t0 = app.clock().nowMs();
  swipe(1, 1, 0, -40);  // the 3 below the blank fills it: threes only, so it clears
  // The pattern consists of a single circle, so it pays 1 * 200 with no multiplier, and it pays at
  // once rather than with the next deal.
  EXPECT_EQ(game->score(), 200);
  runUntilBefore(t0 + 800);
  EXPECT_EQ(game->imageAt(5, 5), old);  // the old pattern stays in play through the fade
  runUntil(t0 + 800);
  EXPECT_NE(game->imageAt(5, 5), old);
  // The open board held one wildcard already, so this count alone proves no deal; the changed
  // image above does.
  EXPECT_EQ(countKind(game->grid(), "4"), 1);
  EXPECT_EQ(game->score(), 200);
}

TEST_F(PatternsTest, ResetTwiceDealsTwiceAndNeitherCostsNorStopsTheGame) {
  playPatterns(kOpenBoard);
  std::int64_t t0 = app.clock().nowMs();
  // Copies the button out of the mode, which is a temporary that ends with this statement; a
  // reference to the button would dangle.
  auto reset = *patternsEndlessPlayMode().drops.boardButton;
  reset.action(*game);
  runUntil(t0 + 400);
  // Pressed while the first deal is still 400 ms away. Each press keeps its own 800 ms delay, so
  // one deal lands at 800 and the other at 1200.
  reset.action(*game);
  runUntil(t0 + 800);
  auto first = board();
  EXPECT_NE(first, kOpenBoard);
  runUntil(t0 + 1200);
  EXPECT_NE(board(), first);
  EXPECT_EQ(game->score(), 0);
  EXPECT_FALSE(game->finished());
  EXPECT_TRUE(game->clock().tick == 0);  // the endless game has no clock
}

TEST_F(PatternsTest, EveryDealHoldsOneWildcardAndNoBombOrLock) {
  for (double seed = 1; seed <= 300; ++seed) {
    game = std::make_unique<BoardGame>(app, patternsEndlessPlayMode(), &seen, seed);
    // Deals directly, without a literal layout, so the board depends on the seed alone. The
    // failure messages print the seed so that a bad deal can be repeated.
    game->populateGrid();
    const lintrel::Grid& g = game->grid();
    ASSERT_EQ(countKind(g, "4"), 1) << seed;
    for (const char* k : {"16", "15", "1_locked", "2_locked", "3_locked", "4_locked", "empty"})
      ASSERT_EQ(countKind(g, k), 0) << seed << " " << k;
  }
}

// The rule line calls the wildcard the yellow circle: on this board, free or locked, it is drawn
// yellow; Classic's all-way circle stays white.
TEST_F(PatternsTest, TheWildcardIsDrawnYellowFreeAndLocked) {
  // Looks the game up at each call, so it goes on working after the game is replaced further down.
  auto imageAt = [&](int x, int y) { return game->grid().at(x, y)->imagePath; };
  auto rows = kOpenBoard;
  rows[0] = "4 20 3 1 2 3";
  rows[1] = "2 3 20 2 3 1";  // a blank left: nothing completes
  playPatterns(rows);
  EXPECT_EQ(imageAt(0, 0), "assets/game/piece_wildcard.png");
  // The 10 is needed: a wildcard released exactly level with its home is refused.
  swipe(0, 0, 40, 10);  // east, onto the blank
  EXPECT_EQ(kind(1, 0), "4_locked");
  EXPECT_EQ(imageAt(1, 0), "assets/game/piece_wildcard_locked.png");
  swipe(0, 1, 40, -40);  // a 2 displaces it: it stands free again, yellow
  EXPECT_EQ(kind(0, 1), "4");
  EXPECT_EQ(imageAt(0, 1), "assets/game/piece_wildcard.png");

  // The same check on a dealt board, since dealing may pick images by another path than a literal
  // layout.
  game = std::make_unique<BoardGame>(app, patternsEndlessPlayMode(), &seen, 7.0);
  game->populateGrid();
  for (int x = 0; x <= 5; ++x)
    for (int y = 0; y <= 5; ++y)
      if (kind(x, y) == "4") {
        EXPECT_EQ(imageAt(x, y), "assets/game/piece_wildcard.png");
      }

  // The same kind "4" on a Classic board has a different image, so the picture depends on the mode
  // as well as on the kind.
  play({"4 1 2 3 1", "2 3 1 2 3", "3 1 2 3 1", "1 2 3 1 2", "2 3 1 2 3"}, lintrel::classicPlayMode());
  EXPECT_EQ(imageAt(0, 0), "assets/game/piece_4.png");
}

TEST(PatternsBalance, BlanksAreReDealtUntilNoColourHasFewer) {
  // 18 blanks against 6 of each colour: twelve re-deals, the first the wildcard.
  lintrel::Grid grid(patternsEndlessPlayMode().geometry);
  // Of the six values of (x + y) % 6, each covering six cells, three give a blank: 18 blanks and
  // six circles of each colour.
  const char* kinds[] = {"20", "20", "1", "2", "3", "20"};
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) {
      auto p = std::make_shared<GridPiece>();
      p->pieceType = kinds[(x + y) % 6];
      grid.set(x, y, p);
    }
  ASSERT_EQ(countKind(grid, "20"), 18);
  eng::Random rng(3);
  int draws = 0;
  // Returns a blank every time, the worst case for a loop that tries to reduce blanks; it still
  // has to end. The wildcard is placed without asking this function, so twelve re-deals make
  // eleven draws.
  lintrel::balancePattern(grid, rng, [&draws](int, int) { return ++draws, Kind("20"); });
  EXPECT_EQ(countKind(grid, "4"), 1);
  // Blanks that came up blank again are off the list: 18 - 6 re-dealt leaves 12 on it.
  EXPECT_EQ(draws, 18 - 6 - 1);
  // Only the wildcard replaced a blank for good, so 18 became 17.
  EXPECT_EQ(countKind(grid, "20"), 17);

  // No blank outnumbers a colour: the wildcard goes on a colour that leads by more than one.
  lintrel::Grid few(patternsEndlessPlayMode().geometry);
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y) {
      auto p = std::make_shared<GridPiece>();
      // The corner takes the place of one of the twelve 1s, which leaves 1 blank, 11 ones, 12 twos
      // and 12 threes.
      p->pieceType = (x == 0 && y == 0) ? "20" : kinds[2 + (x + y) % 3];
      few.set(x, y, p);
    }
  lintrel::balancePattern(few, rng, [](int, int) { return Kind("1"); });
  EXPECT_EQ(countKind(few, "4"), 1);
  EXPECT_EQ(countKind(few, "20"), 1);
  EXPECT_EQ(countKind(few, "1"), 10);  // 11 ones lead the one blank by more than one
}

}  // namespace
}  // namespace boardtest
