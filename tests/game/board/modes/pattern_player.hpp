#pragma once
#include <optional>
#include <vector>

#include "engine/core/random.hpp"
#include "game/board/board_game.hpp"
#include "game/board/modes/patterns_rules.hpp"

namespace patternstest {

// A release offset from the centre of a cell that the board turns into a one-cell step.
struct PatternMove {
  int x = 0, y = 0;
  double dx = 0, dy = 0;
};

// A simple player: it aims at the colour the board holds most of, fills a blank or displaces a wrong
// locked circle with that colour (or the wildcard) when it can, and else trades two free circles;
// none when no circle can move at all. useful says whether the move was a fill or a displacement.
inline std::optional<PatternMove> pickPatternMove(const lintrel::BoardGame& game, eng::Random& rng, bool& useful) {
  static constexpr double kReleases[8][2] = {{40, 10},  {-40, 10},  {10, 40},  {10, -40},
                                             {40, 40}, {-40, 40}, {40, -40}, {-40, -40}};
  const lintrel::PlayMode& mode = game.mode();
  const lintrel::Grid& grid = game.grid();
  int counts[4] = {0, 0, 0, 0};
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      lintrel::Kind k = lintrel::unlockedKind(grid.kindAt(x, y));
      if (k == "1" || k == "2" || k == "3") ++counts[k[0] - '0'];
    }
  lintrel::Kind aim = "1";
  for (const char* k : {"2", "3"})
    if (counts[k[0] - '0'] > counts[aim[0] - '0']) aim = k;
  auto fits = [&aim](const lintrel::Kind& k) { return k == aim || k == "4"; };

  std::vector<PatternMove> fills, trades;
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      const lintrel::Kind& kind = grid.kindAt(x, y);
      if (!mode.takesTouches(kind)) continue;
      for (const auto& [dx, dy] : kReleases) {
        lintrel::MoveDecision d = mode.moves.rule({kind, dx, dy, dx, dy});
        int tx = x + d.dx, ty = y + d.dy;
        if (d.result != lintrel::MoveResult::step || !grid.onBoard(tx, ty)) continue;
        const lintrel::Kind& target = grid.kindAt(tx, ty);
        if (lintrel::isEmptyKind(target)) continue;
        bool blank = target == "20", locked = lintrel::isLockedKind(target);
        if ((blank || (locked && !fits(lintrel::unlockedKind(target)))) && fits(kind))
          fills.push_back({x, y, dx, dy});
        else if (!blank && !locked && kind != target)
          trades.push_back({x, y, dx, dy});
      }
    }
  useful = !fills.empty();
  const std::vector<PatternMove>& from = fills.empty() ? trades : fills;
  if (from.empty()) return std::nullopt;
  return rng.pick(from);
}

}  // namespace patternstest
