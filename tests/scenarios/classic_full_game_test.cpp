// A whole Classic game played on the screen by a simple player: any legal move that clears, else
// the Unlock Switch when it is on and the board has gaps, else any legal move. At the end the score
// the screen shows, the score saved in scores.json and the points of every clear, tallied as the
// clears happen, agree.
#include <gtest/gtest.h>

#include "game/board/board_texts.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"
#include "tests/game/board/play_test_support.hpp"

namespace {

using lintrel::BoardObserver;
using lintrel::BoardPoint;
using lintrel::GridPiece;

// Stands between the game and its scene: passes every report on, and adds up what each clear pays
// from what the player sees of it: the floating number of each emptied cell (200 for a player's
// move, before the move's tier; 50 for a drop), and the cells a bomb takes with it.
class ClearTally : public BoardObserver {
 public:
  ClearTally(BoardObserver& scene, const lintrel::BonusTiers& tiers) : scene_(scene), tiers_(tiers) {}

  std::int64_t points() const { return total_ + openMove(); }
  int clears = 0;

  void floatingNumber(const lintrel::FloatingNumber& f) override {
    if (f.points == 50) total_ += 50, ++clears;
    if (f.points == 200) ++moveCells_;
    scene_.floatingNumber(f);
  }
  void pieceReimaged(const GridPiece& p, const lintrel::Reimage& r) override {
    if (bursting_ && r.emptied) ++burstCells_;
    scene_.pieceReimaged(p, r);
  }
  void bombBurst(int x, int y) override {
    closeMove();
    bursting_ = true, burstCells_ = 0;
    scene_.bombBurst(x, y);
  }
  void scoreChanged(std::int64_t score) override {
    closeMove();
    if (bursting_) {
      total_ += 200LL * (burstCells_ - 1);  // the bomb's own cell pays nothing
      bursting_ = false;
    }
    scene_.scoreChanged(score);
  }

  // Everything else only closes a move's clear and goes on to the scene.
  void boardDealt(const lintrel::Grid& g) override { closeMove(), scene_.boardDealt(g); }
  void boardShown(const lintrel::Grid& g) override { closeMove(), scene_.boardShown(g); }
  void pieceLifted(const GridPiece& p) override { closeMove(), scene_.pieceLifted(p); }
  void pieceDragged(const GridPiece& p, BoardPoint at) override { closeMove(), scene_.pieceDragged(p, at); }
  void pieceReleased(const GridPiece& p) override { closeMove(), scene_.pieceReleased(p); }
  void pieceReturnedHome(const GridPiece& p) override { closeMove(), scene_.pieceReturnedHome(p); }
  void piecesSwapped(const GridPiece& a, const GridPiece& b, const lintrel::Swap& s) override {
    closeMove(), scene_.piecesSwapped(a, b, s);
  }
  void statusText(const std::string& t) override { closeMove(), scene_.statusText(t); }
  void soundPlayed(lintrel::BoardSound s, lintrel::SoundChannel c) override { closeMove(), scene_.soundPlayed(s, c); }
  void bombArmed(int x, int y) override { closeMove(), scene_.bombArmed(x, y); }
  void bombSwelling(int x, int y) override { closeMove(), scene_.bombSwelling(x, y); }
  void dropStarted() override { closeMove(), scene_.dropStarted(); }
  void unlockSwitchChanged(lintrel::UnlockSwitchState s) override { closeMove(), scene_.unlockSwitchChanged(s); }
  void pauseButtonEnabled(bool e) override { closeMove(), scene_.pauseButtonEnabled(e); }
  void clockStarted(const lintrel::ClockState& c) override { closeMove(), scene_.clockStarted(c); }
  void clockTicked(const lintrel::ClockState& c) override { closeMove(), scene_.clockTicked(c); }
  void clockStopped() override { closeMove(), scene_.clockStopped(); }
  void boardMusicStopped() override { closeMove(), scene_.boardMusicStopped(); }
  void stageChanged(lintrel::StageState s) override { closeMove(), scene_.stageChanged(s); }
  void timeUp() override { closeMove(), scene_.timeUp(); }
  void bonusStageAnnounced(int d) override { closeMove(), scene_.bonusStageAnnounced(d); }
  void bonusDropCounter(const std::string& t) override { closeMove(), scene_.bonusDropCounter(t); }
  void bonusDropCounterToFront() override { closeMove(), scene_.bonusDropCounterToFront(); }
  void bonusDropCounterHidden() override { closeMove(), scene_.bonusDropCounterHidden(); }
  void gameOver(std::int64_t s) override { closeMove(), scene_.gameOver(s); }

 private:
  std::int64_t openMove() const {
    return moveCells_ ? 200LL * moveCells_ * tiers_.forCount(moveCells_).multiplier : 0;
  }
  void closeMove() {
    if (!moveCells_) return;
    total_ += openMove();
    moveCells_ = 0;
    ++clears;
  }

  BoardObserver& scene_;
  const lintrel::BonusTiers& tiers_;
  std::int64_t total_ = 0;
  int moveCells_ = 0;
  bool bursting_ = false;
  int burstCells_ = 0;
};

// A player's move: where the finger lets go, from the centre of the piece's cell.
struct Move {
  int x = 0, y = 0;
  double dx = 0, dy = 0;
};

// Release points toward the eight neighbours, a little off the axes so that every kind reads them.
constexpr double kReach = 60, kNudge = 5;
const std::vector<std::pair<double, double>> kReleases = {
    {kReach, kNudge}, {-kReach, kNudge}, {kNudge, kReach},   {kNudge, -kReach},
    {kReach, kReach}, {-kReach, kReach}, {kReach, -kReach}, {-kReach, -kReach}};

// The simple player: a legal move that clears if there is one, else the first legal move.
struct Choice {
  std::optional<Move> clearing, any;
};
Choice chooseMove(lintrel::BoardGame& game) {
  const lintrel::PlayMode& mode = game.mode();
  const lintrel::Grid& grid = game.grid();
  // A copy to try the trades on, kinds only.
  lintrel::Grid trial(grid.defs());
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      auto p = std::make_shared<GridPiece>();
      p->xPosition = x, p->yPosition = y, p->pieceType = grid.kindAt(x, y);
      trial.set(x, y, p);
    }
  Choice choice;
  std::vector<lintrel::BoardCell> found;
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      GridPiece& a = *trial.at(x, y);
      if (a.isEmpty() || mode.isImmovable(a.pieceType)) continue;
      for (auto [dx, dy] : kReleases) {
        lintrel::MoveDecision d = mode.moves.rule({a.pieceType, dx, dy, dx, dy});
        if (d.result != lintrel::MoveResult::step) continue;
        GridPiece* b = trial.at(x + d.dx, y + d.dy);
        if (!b || b->isEmpty() || mode.isImmovable(b->pieceType)) continue;
        Move move{x, y, dx, dy};
        if (!choice.any) choice.any = move;
        std::swap(a.pieceType, b->pieceType);
        found.clear();
        mode.clears.rule(trial, found);
        std::swap(a.pieceType, b->pieceType);
        if (!found.empty()) {
          choice.clearing = move;
          return choice;
        }
      }
    }
  return choice;
}

int emptyCells(const lintrel::Grid& grid) {
  int n = 0;
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) n += grid.at(x, y)->isEmpty();
  return n;
}

TEST(ClassicFullGameTest, TheShownScoreTheSavedScoreAndThePointsOfEveryClearAgree) {
  playtest::PlayDevice device;
  std::int64_t t0 = device.openBoard();
  playtest::PlayScene& board = device.scene();
  lintrel::BoardGame& game = board.game();
  ClearTally tally(board, game.mode().clears.tiers);
  game.setObserver(&tally);
  device.runUntil(t0 + 7200);
  ASSERT_TRUE(game.started());

  int moves = 0, presses = 0;
  constexpr int kFramesBetweenActions = 4;
  while (game.stageState() == lintrel::StageState::notstarted) {
    for (int i = 0; i < kFramesBetweenActions; ++i) device.app().step();
    if (game.stageState() != lintrel::StageState::notstarted) break;
    Choice choice = chooseMove(game);
    if (!choice.clearing && game.unlockEnabled() && emptyCells(game.grid()) >= 3) {
      device.tapCentre(*board.hud().unlockSwitch());
      ++presses;
      continue;
    }
    std::optional<Move> move = choice.clearing ? choice.clearing : choice.any;
    if (!move) continue;
    device.swipe(move->x, move->y, move->dx, move->dy);
    ++moves;
  }
  device.runToSummary();
  ASSERT_TRUE(board.summary().shown());

  std::int64_t score = game.score();
  EXPECT_GT(moves, 50);
  EXPECT_GT(presses, 3);
  EXPECT_GT(tally.clears, 20);
  EXPECT_EQ(tally.points(), score);
  EXPECT_EQ(board.hud().scoreText().text(), lintrel::addCommas(static_cast<long long>(score)));
  nlohmann::json list = device.onDisk("scores.json")["scores"];
  ASSERT_TRUE(list.is_array());
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(list[0]["points"], score);  // far above the fresh install's 1,000
  EXPECT_EQ(list[0]["date"], "Mar 11, 2015");
}

}  // namespace
