#pragma once
#include <optional>
#include <vector>

#include "engine/core/random.hpp"
#include "game/board/board_game.hpp"

namespace modestest {

// A release offset from the centre of a cell that the mode's move rule turns into a one-cell step.
struct PlannedMove {
  int x = 0, y = 0;
  double dx = 0, dy = 0;
};

// A simple player: a move that makes the mode clear something if there is one, else any move the board would take; none
// when no circle can move.
inline std::optional<PlannedMove> pickMove(const lintrel::BoardGame& game, eng::Random& rng) {
  static constexpr double kReleases[8][2] = {{40, 0},  {-40, 0},  {0, 40},   {0, -40},
                                             {40, 40}, {-40, 40}, {40, -40}, {-40, -40}};
  const lintrel::PlayMode& mode = game.mode();
  const lintrel::Grid& grid = game.grid();
  std::vector<PlannedMove> clearing, legal;
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      const lintrel::Kind& kind = grid.kindAt(x, y);
      if (lintrel::isEmptyKind(kind) || mode.isImmovable(kind)) continue;
      for (const auto& [dx, dy] : kReleases) {
        lintrel::MoveDecision d = mode.moves.rule({kind, dx, dy, dx, dy});
        int tx = x + d.dx, ty = y + d.dy;
        if (d.result != lintrel::MoveResult::step || !grid.onBoard(tx, ty)) continue;
        const lintrel::Kind& target = grid.kindAt(tx, ty);
        if (lintrel::isEmptyKind(target) || mode.isImmovable(target)) continue;
        // The cells share their pieces with the board; swapping them in a copy leaves the board be.
        lintrel::Grid after = grid;
        after.swapCells(x, y, tx, ty);
        std::vector<lintrel::BoardCell> found;
        mode.clears.rule(after, found);
        (found.empty() ? legal : clearing).push_back({x, y, dx, dy});
      }
    }
  const std::vector<PlannedMove>& from = clearing.empty() ? legal : clearing;
  if (from.empty()) return std::nullopt;
  return rng.pick(from);
}

}  // namespace modestest
