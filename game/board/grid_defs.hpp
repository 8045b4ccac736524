#pragma once

namespace lintrel {

struct BoardPoint {
  double x = 0, y = 0;
  bool operator==(const BoardPoint&) const = default;
};

// The board geometry, in content units.
struct GridDefs {
  double xStart = 100;    // x of the centre of column 0
  double yStart = 207;    // y of the centre of row 0
  double xSpacing = 149;  // between the centres of neighbouring columns
  double ySpacing = 149;
  int xSize = 4;  // highest column index
  int ySize = 4;  // highest row index
  double pieceSize = 128;

  int columns() const { return xSize + 1; }
  int rows() const { return ySize + 1; }
  bool onBoard(int x, int y) const { return x >= 0 && x <= xSize && y >= 0 && y <= ySize; }
  BoardPoint centreOf(int x, int y) const { return {xStart + x * xSpacing, yStart + y * ySpacing}; }
};

}  // namespace lintrel
