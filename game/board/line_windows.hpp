#pragma once
#include <string_view>

#include "game/board/piece_types.hpp"

namespace lintrel {

// Three cells along one direction make a line when none is "empty" and all three kinds are equal.
inline bool isLineOf(std::string_view a, std::string_view b, std::string_view c) {
  return !a.empty() && sameKind(a, b) && sameKind(a, c) && !isEmptyKind(a);
}

// The same on kinds given as numbers, 0 standing for a cell that never makes a line.
inline bool isLineOf(int a, int b, int c) { return a != 0 && a == b && a == c; }

// Calls onLine(x0, y0, x1, y1, x2, y2) for every line among the windows examined for cell (x, y):
// every window of its row, every window of its column, every window of the down-right diagonal
// through it, and the one up-right window that starts at the cell. kindAt(x, y) gives a cell's kind.
template <class KindAt, class OnLine>
void forEachLineAround(int x, int y, int xSize, int ySize, const KindAt& kindAt, const OnLine& onLine) {
  auto window = [&](int ax, int ay, int bx, int by, int cx, int cy) {
    if (isLineOf(kindAt(ax, ay), kindAt(bx, by), kindAt(cx, cy))) onLine(ax, ay, bx, by, cx, cy);
  };
  for (int i = 2; i <= xSize; ++i) window(i - 2, y, i - 1, y, i, y);
  for (int j = 2; j <= ySize; ++j) window(x, j - 2, x, j - 1, x, j);
  int sx = y < x ? x - y : 0;
  int sy = y < x ? 0 : y - x;
  for (; sx + 2 <= xSize && sy + 2 <= ySize; ++sx, ++sy) window(sx, sy, sx + 1, sy + 1, sx + 2, sy + 2);
  if (x + 2 <= xSize && y - 2 >= 0) window(x, y, x + 1, y - 1, x + 2, y - 2);
}

}  // namespace lintrel
