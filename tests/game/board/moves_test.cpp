/*
 * Checks how a released drag becomes a move, first at the rule alone and then through a running
 * game. The table test feeds kinds and drag distances straight to the rule; the other tests lay
 * out a quiet board with a row or two replaced, touch a piece, and read the grid and what the
 * recording observer heard. A release can end in a swap, a refusal with a status text, or a silent
 * return home. The move sound serves as the sign that a pass ran, so a test expecting no pass
 * expects no sound.
 */
#include "board_test_support.hpp"
#include "game/board/move_rules.hpp"

namespace boardtest {
namespace {

using lintrel::MoveDecision;
using lintrel::MoveResult;

// Grid y grows downward, so a positive dy is south. A "1" looks only at the sign of dx, a "3" only
// at dy, and a "2" takes both signs for a diagonal. A "4" goes by angle: nearly level drags step
// sideways, steep ones vertically, those between diagonally.
TEST(ClassicMoveRule, TurnsAReleaseIntoAStepByKind) {
  struct Case {
    const char* kind;
    double dx, dy;
    MoveDecision expect;
  } cases[] = {
      {"1", 0, 0, {MoveResult::step, 1, 0}},      // a tap on the centre moves east
      {"1", -3, 40, {MoveResult::step, -1, 0}},
      {"3", 0, 0, {MoveResult::step, 0, 1}},      // ... and a "3" south
      {"3", 50, -1, {MoveResult::step, 0, -1}},
      {"2", 2, -1, {MoveResult::step, 1, -1}},    // however short the drag
      {"2", -30, 30, {MoveResult::step, -1, 1}},
      {"4", 14, 30, {MoveResult::step, 0, 1}},    // 65.02 degrees with 3.14 for pi: south
      {"4", 118, -55, {MoveResult::step, 1, -1}}, // 25.003 degrees: north-east
      {"4", 100, 10, {MoveResult::step, 1, 0}},
      {"4", -50, -50, {MoveResult::step, -1, -1}},
      {"4", -10, 90, {MoveResult::step, 0, 1}},
      {"4", 0, 80, {MoveResult::invalid, 0, 0}},
      {"4", -80, 0, {MoveResult::invalid, 0, 0}},
      {"16", 40, 0, {MoveResult::noMove, 0, 0}},
      {"15", 40, 0, {MoveResult::noMove, 0, 0}},
  };
  // With an exact pi, the two annotated "4" drags would measure about 64.98 and 24.99 degrees,
  // just under 65 and 25 instead of just over, so these rows pin the rounded constant.
  for (const Case& c : cases)
    EXPECT_EQ(lintrel::classicMove({c.kind, c.dx, c.dy, 0, 0}), c.expect) << c.kind << " " << c.dx << "," << c.dy;
}

class MoveTest : public BoardTest {};

TEST_F(MoveTest, ASwapThatMakesNoLineStandsAndPlaysTheMoveSound) {
  auto rows = kQuietBoard;
  rows[2] = "6 1 8 9 5";
  play(rows);
  // Pointers are kept because the swap must exchange the pieces themselves, not just their kinds:
  // position, home and image lookup have to follow each one.
  GridPiece* moved = game->grid().at(1, 2);
  GridPiece* target = game->grid().at(2, 2);
  swipe(1, 2, 30, 5);
  EXPECT_EQ(game->grid().at(2, 2), moved);
  EXPECT_EQ(game->grid().at(1, 2), target);
  EXPECT_EQ(moved->xPosition, 2);
  // Cells are 149 apart: column 1 is centred at x 249, so column 2 is at 398.
  EXPECT_EQ(moved->home(), (lintrel::BoardPoint{398, 505}));
  EXPECT_EQ(target->home(), (lintrel::BoardPoint{249, 505}));
  EXPECT_EQ(game->pieceByImage(moved->image), moved);
  EXPECT_EQ(seen.sounds, std::vector<BoardSound>{BoardSound::movePieceSound});
  EXPECT_EQ(seen.swaps, 1);
}

TEST_F(MoveTest, OffTheBoardTheCircleGoesHomeSilentlyAndThePassStillRuns) {
  auto rows = kQuietBoard;
  rows[2] = "1 7 8 9 5";
  play(rows);
  swipe(0, 2, -30, 0);
  EXPECT_EQ(board(), rows);
  // The step from column 0 leads to column -1. Unlike the other refusals, this one shows no status
  // text.
  EXPECT_TRUE(seen.statuses.empty());
  EXPECT_EQ(seen.returnsHome, 1);
  EXPECT_TRUE(seen.heard(BoardSound::movePieceSound));
}

TEST_F(MoveTest, NoSwapWithAnEmptiedCellButThePassStillRuns) {
  auto rows = kQuietBoard;
  rows[1] = "10 3 12 13 14";
  rows[2] = "6 . 8 9 5";
  play(rows);
  // The "3" steps south from (1,1) into the hole at (1,2).
  swipe(1, 1, 0, 40);
  EXPECT_EQ(board(), rows);
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Oops! Invalid Move"});
  EXPECT_TRUE(seen.heard(BoardSound::movePieceSound));
}

TEST_F(MoveTest, AWhiteReleasedOnAnAxisIsRefusedWithoutAPass) {
  auto rows = kQuietBoard;
  rows[2] = "6 7 4 9 5";
  play(rows);
  swipe(2, 2, 0, 80);
  EXPECT_EQ(board(), rows);
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Oops! Invalid Move"});
  // An invalid angle ends the move before any pass, whereas a valid step refused by the board
  // still gets one.
  EXPECT_TRUE(seen.sounds.empty());
}

TEST_F(MoveTest, ABombHasNoMoveButACircleMayTradeWithIt) {
  auto rows = kQuietBoard;
  rows[2] = "6 1 16 9 5";
  play(rows);
  swipe(2, 2, -40, 0);  // the bomb itself stays
  EXPECT_EQ(kind(2, 2), "16");
  // Checked before the second swipe, whose swap could otherwise supply the sound.
  EXPECT_TRUE(seen.heard(BoardSound::movePieceSound));
  swipe(1, 2, 40, 0);
  EXPECT_EQ(kind(2, 2), "1");
  EXPECT_EQ(kind(1, 2), "16");
}

TEST_F(MoveTest, ImmovableKindsRefuseASwapOnEitherSide) {
  lintrel::PlayMode mode = lintrel::classicPlayMode();
  mode.moves.immovableKinds = {"15"};
  auto rows = kQuietBoard;
  rows[2] = "6 1 15 9 5";
  play(rows, mode);
  // The "1" has a valid step east; only the "15" it would trade with stops it.
  swipe(1, 2, 40, 0);
  EXPECT_EQ(board(), rows);
  EXPECT_EQ(seen.statuses, std::vector<std::string>{"Oops! Invalid Move"});
  EXPECT_TRUE(seen.heard(BoardSound::movePieceSound));
}

TEST_F(MoveTest, ACancelledTouchGoesHomeWithoutAPass) {
  auto rows = kQuietBoard;
  rows[2] = "6 1 8 9 5";
  play(rows);
  lintrel::ImageId image = game->imageAt(1, 2);
  EXPECT_TRUE(game->touchBegan(image, {249, 505}));
  EXPECT_TRUE(game->touchCancelled(image));
  EXPECT_EQ(seen.returnsHome, 1);
  EXPECT_TRUE(seen.sounds.empty());
}

TEST_F(MoveTest, TheImageFollowsTheFingerAtTheOffsetOfTheTouchDown) {
  struct Drag : RecordingObserver {
    using RecordingObserver::RecordingObserver;
    std::vector<lintrel::BoardPoint> at;
    void pieceDragged(const GridPiece&, lintrel::BoardPoint p) override { at.push_back(p); }
  } drag(app);
  play(kQuietBoard);
  game->setObserver(&drag);
  lintrel::ImageId image = game->imageAt(1, 2);
  game->touchBegan(image, {260, 500});
  game->touchMoved(image, {300, 520});
  ASSERT_EQ(drag.at.size(), 1u);
  // The finger lands 11 right of and 5 above the centre (249,505). That offset is kept, so a
  // finger at (300,520) puts the image at (289,525).
  EXPECT_EQ(drag.at[0], (lintrel::BoardPoint{289, 525}));
}

TEST_F(MoveTest, TouchesCountOnlyInPlay) {
  // Built by hand because the game must first be touched before start().
  game = std::make_unique<BoardGame>(app, lintrel::classicPlayMode(), &seen, 1);
  game->loadLayout(kQuietBoard);
  lintrel::ImageId image = game->imageAt(1, 1);
  EXPECT_FALSE(game->touchBegan(image, {249, 356}));  // the countdown: not registered yet
  game->start();
  EXPECT_TRUE(game->touchBegan(image, {249, 356}));
  game->pause();
  // This touch began in play, yet its release is refused while the game is paused.
  EXPECT_FALSE(game->touchEnded(image, {249, 356}));
  game->resume();
  EXPECT_FALSE(game->touchBegan(12345, {0, 0}));  // an image of no piece
  game->end();
  EXPECT_FALSE(game->touchBegan(image, {249, 356}));
}

TEST_F(MoveTest, AMoveDuringADropIsTakenWithItsOwnPass) {
  auto rows = kQuietBoard;
  rows[0] = ". . 7 8 9";
  rows[2] = "6 1 8 9 5";
  play(rows);
  game->pressUnlock();
  // Swipes while the drop that fills the two holes in row 0 is still under way.
  app.advanceMs(300);
  swipe(1, 2, 40, 0);
  EXPECT_EQ(kind(2, 2), "1");
  EXPECT_TRUE(seen.heard(BoardSound::movePieceSound));
}

}  // namespace
}  // namespace boardtest
