// Whole games of the modes on the engine alone, from the deal to the summary, with a simple player.
#include <set>

#include "game/board/board_test_support.hpp"
#include "game/board/modes/blocks.hpp"
#include "game/board/modes/expert.hpp"
#include "move_picker.hpp"

namespace boardtest {
namespace {

using lintrel::Kind;

// Also keeps the kinds of the two pieces of every player's swap (a drop's swaps glide).
class SwapWatcher : public RecordingObserver {
 public:
  using RecordingObserver::RecordingObserver;
  std::set<Kind> kindsSwappedByPlayer;
  void piecesSwapped(const GridPiece& moved, const GridPiece& target, const lintrel::Swap& s) override {
    RecordingObserver::piecesSwapped(moved, target, s);
    if (!s.animate) kindsSwappedByPlayer.insert({moved.pieceType, target.pieceType});
  }
};

class ModeGameTest : public BoardTest {
 protected:
  SwapWatcher watcher{app};
  std::set<Kind> kindsOnBoard;
  int moves = 0;

  // Deals, plays a move every second and presses the switch whenever it is ready, to the summary.
  void playWholeGame(lintrel::PlayMode mode, double seed) {
    game = std::make_unique<BoardGame>(app, std::move(mode), &watcher, seed);
    game->populateGrid();
    noteKinds();
    game->start();
    eng::Random player(11);
    while (!game->finished() && app.clock().nowMs() < 200000) {
      app.step();
      if (game->stageState() != StageState::notstarted) continue;
      if (app.clock().frame() % 30 == 0)
        if (auto m = modestest::pickMove(*game, player)) swipe(m->x, m->y, m->dx, m->dy), ++moves;
      if (game->unlockEnabled() && app.clock().frame() % 30 == 15) game->pressUnlock();
      noteKinds();
    }
  }

  void noteKinds() {
    for (int x = 0; x <= game->grid().xSize(); ++x)
      for (int y = 0; y <= game->grid().ySize(); ++y) kindsOnBoard.insert(game->grid().kindAt(x, y));
  }

  void expectAFinishedGame() {
    ASSERT_TRUE(game->finished());
    EXPECT_EQ(watcher.gameOvers, 1);
    EXPECT_GT(moves, 50);
    EXPECT_GT(game->score(), 0);
    ASSERT_FALSE(watcher.scores.empty());
    EXPECT_EQ(watcher.scores.back(), game->score());
    EXPECT_EQ(app.timers().pendingFor(game->owner()), 0u);
  }
};

TEST_F(ModeGameTest, AWholeExpertGameNeverLetsThePlayerMoveAnXCircle) {
  playWholeGame(lintrel::expertPlayMode(), 2024);
  expectAFinishedGame();
  EXPECT_TRUE(kindsOnBoard.count("15"));
  EXPECT_FALSE(watcher.kindsSwappedByPlayer.count("15"));
  EXPECT_FALSE(watcher.kindsSwappedByPlayer.count("empty"));
  for (const Kind& k : kindsOnBoard)
    EXPECT_TRUE(std::set<Kind>({"1", "2", "3", "4", "15", "16", "empty"}).count(k)) << k;
}

TEST_F(ModeGameTest, AWholeBlocksGameHoldsOnlyBasicCirclesAndNoBomb) {
  playWholeGame(lintrel::blocksPlayMode(), 2024);
  expectAFinishedGame();
  EXPECT_EQ(kindsOnBoard, (std::set<Kind>{"1", "2", "3", "empty"}));
  EXPECT_EQ(watcher.timeOf("bombArmed"), -1);
  EXPECT_FALSE(watcher.heard(BoardSound::bombSound));
  // Every scoring move reaches at least the Double tier.
  EXPECT_FALSE(watcher.heard(BoardSound::singleScoreSound));
  EXPECT_TRUE(watcher.heard(BoardSound::doubleScoreSound));
}

}  // namespace
}  // namespace boardtest
