#include "game/board/modes/square_rules.hpp"

#include <algorithm>

#include "game/board/deal_rules.hpp"

namespace lintrel {

namespace {

// The three other cells of the square named by (x, y) all hold kind; false when any is off the board.
bool completesSquare(const Grid& grid, const Kind& kind, int x, int y) {
  if (!grid.onBoard(x - 1, y - 1) || !grid.onBoard(x, y)) return false;
  return sameKind(grid.kindAt(x - 1, y - 1), kind) && sameKind(grid.kindAt(x, y - 1), kind) &&
         sameKind(grid.kindAt(x - 1, y), kind);
}

}  // namespace

void findSquares(const Grid& grid, std::vector<BoardCell>& found) {
  auto add = [&](int x, int y) {
    BoardCell cell{x, y};
    if (std::find(found.begin(), found.end(), cell) == found.end()) found.push_back(cell);
  };
  for (int x = 1; x <= grid.xSize(); ++x)
    for (int y = 1; y <= grid.ySize(); ++y) {
      const Kind& kind = grid.kindAt(x, y);
      // An unset cell has no kind, and four emptied cells are no square.
      if (kind.empty() || isEmptyKind(kind) || !completesSquare(grid, kind, x, y)) continue;
      add(x, y), add(x - 1, y - 1), add(x, y - 1), add(x - 1, y);
    }
}

Kind redrawAgainstSquares(const Grid& grid, Kind kind, int x, int y, const std::vector<Kind>& working,
                          eng::Random& rng) {
  if (!completesSquare(grid, kind, x, y)) return kind;
  std::vector<Kind> left = working;
  removeByValue(left, kind);
  return left.empty() ? kind : rng.pick(left);
}

}  // namespace lintrel
