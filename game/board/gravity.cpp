/*
 * Plans a drop on copied references, one column at a time, so the grid stays as it was until the
 * moves are carried out. Every cell gets a move, even one whose piece stays.
 */
#include "game/board/gravity.hpp"

namespace lintrel {

std::vector<DropMove> planDrop(const Grid& grid) {
  std::vector<DropMove> moves;
  moves.reserve(static_cast<std::size_t>(grid.defs().columns() * grid.defs().rows()));
  std::vector<PieceRef> column(static_cast<std::size_t>(grid.defs().rows()));
  auto emptyAt = [&](int row) { return !column[row] || column[row]->isEmpty(); };
  for (int x = 0; x <= grid.xSize(); ++x) {
    for (int y = 0; y <= grid.ySize(); ++y) column[y] = grid.ref(x, y);
    // From the bottom up, each empty entry trades with the nearest piece above it.
    for (int row = grid.ySize(); row >= 0; --row) {
      if (!emptyAt(row)) continue;
      for (int above = row - 1; above >= 0; --above)
        if (!emptyAt(above)) {
          // Swapping neither loses nor doubles a reference. From the top, 1, empty, 2, empty
          // becomes 1, empty, empty, 2 and then empty, empty, 1, 2.
          std::swap(column[row], column[above]);
          break;
        }
    }
    for (int row = grid.ySize(); row >= 0; --row) moves.push_back({column[row], x, row});
  }
  return moves;
}

}  // namespace lintrel
