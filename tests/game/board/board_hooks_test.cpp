// The hooks a game hands its parts reach that game alone, and nothing once it has ended.
#include <functional>

#include "board_test_support.hpp"
#include "game/board/effects/powerups.hpp"

namespace boardtest {
namespace {

// Runs two games in one app from the same layout, then calls one game's hooks directly and
// compares the grids and scores of both. The fixture adds the second game, with an observer of its
// own, to the one it inherits. Each test calls playBoth first, because the second game does not
// exist until then.
class BoardHooksTest : public BoardTest {
 protected:
  RecordingObserver seenOther{app};
  // Declared after seenOther, so it is destroyed first and the observer outlives the game that was
  // given its address.
  std::unique_ptr<BoardGame> other;

  void playBoth() {
    play(kQuietBoard);
    other = std::make_unique<BoardGame>(app, lintrel::classicPlayMode(), &seenOther, 11);
    ASSERT_TRUE(other->loadLayout(kQuietBoard));
    other->start();
  }
  std::vector<std::string> otherBoard() const { return lintrel::layoutRows(other->grid()); }
};

TEST_F(BoardHooksTest, EachStepActsOnTheGameWhoseHooksItWasHandedOnly) {
  struct Case {
    const char* what;
    std::function<void(lintrel::BoardHooks&)> step;
  };
  const std::vector<Case> cases{
      {"empty a cell", [](lintrel::BoardHooks& h) { h.removePieceAt(1, 1, {.animation = "none"}); }},
      {"pay a circle", [](lintrel::BoardHooks& h) { h.powerupScore(2, 2); }},
      {"change the score", [](lintrel::BoardHooks& h) { h.qdwUpdateGameScore(250); }},
      {"re-roll the board", [](lintrel::BoardHooks& h) { lintrel::powerups::morph(h); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The second game is built anew for each case, so points left by an earlier step cannot
    // satisfy the last check.
    playBoth();
    const std::vector<std::string> mine = board(), theirs = otherBoard();
    c.step(other->hooks());
    EXPECT_EQ(board(), mine);
    EXPECT_EQ(game->score(), 0);
    EXPECT_TRUE(otherBoard() != theirs || other->score() != 0);
  }
}

TEST_F(BoardHooksTest, AnEndedGamesHooksDoNothingWhileTheOtherGameStillTakesItsOwn) {
  playBoth();
  game->hooks().qdwUpdateGameScore(100);
  ASSERT_EQ(game->score(), 100);
  EXPECT_EQ(game->hooks().qdwScorePerPiece(), game->pointsPerPiece());
  game->end();

  const std::vector<std::string> ended = board();
  lintrel::BoardHooks& gone = game->hooks();
  gone.removePieceAt(0, 0, {});
  gone.powerupScore(0, 0);
  gone.qdwUpdateGameScore(-40);
  gone.clearAfterMoves(false, true);
  lintrel::powerups::morph(gone);
  EXPECT_EQ(gone.getRandomPiece(0, 0), nullptr);
  EXPECT_EQ(gone.qdwScorePerPiece(), 0);
  EXPECT_EQ(board(), ended);
  // The 100 points scored before the end must stand; had the -40 been applied, this would read 60.
  EXPECT_EQ(game->score(), 100);

  // A score change never takes a game below 0.
  other->hooks().qdwUpdateGameScore(-40);
  EXPECT_EQ(other->score(), 0);
  other->hooks().removePieceAt(0, 0, {.animation = "none"});
  EXPECT_EQ(other->grid().kindAt(0, 0), "empty");
}

}  // namespace
}  // namespace boardtest
