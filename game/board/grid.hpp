#pragma once
#include <vector>

#include "game/board/grid_defs.hpp"
#include "game/board/grid_piece.hpp"

namespace lintrel {

// The board, grid[x][y]: column x, row y, both from 0, row 0 at the top. Cells start unset.
class Grid {
 public:
  explicit Grid(GridDefs defs = {}) : defs_(defs), cells_(static_cast<std::size_t>(defs.columns() * defs.rows())) {}

  const GridDefs& defs() const { return defs_; }
  int xSize() const { return defs_.xSize; }
  int ySize() const { return defs_.ySize; }
  bool onBoard(int x, int y) const { return defs_.onBoard(x, y); }

  // The piece of a cell; null off the board or for an unset cell.
  GridPiece* at(int x, int y) const { return onBoard(x, y) ? cells_[index(x, y)].get() : nullptr; }
  const PieceRef& ref(int x, int y) const { return cells_[index(x, y)]; }
  void set(int x, int y, PieceRef piece) { cells_[index(x, y)] = std::move(piece); }
  void swapCells(int ax, int ay, int bx, int by) { std::swap(cells_[index(ax, ay)], cells_[index(bx, by)]); }

  // The kind of a cell; an empty text off the board or for an unset cell, which matches no kind.
  const Kind& kindAt(int x, int y) const {
    static const Kind none;
    GridPiece* p = at(x, y);
    return p ? p->pieceType : none;
  }

 private:
  std::size_t index(int x, int y) const { return static_cast<std::size_t>(x * defs_.rows() + y); }
  GridDefs defs_;
  std::vector<PieceRef> cells_;
};

}  // namespace lintrel
