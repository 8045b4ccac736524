#pragma once
#include <vector>

#include "game/board/grid.hpp"

namespace lintrel {

// One step of a drop: the piece that is to stand in cell (x, y).
struct DropMove {
  PieceRef piece;
  int x = 0, y = 0;
};

// The plan of a drop: in every column the pieces that are not "empty" keep their order and settle
// on the bottom rows; the emptied cells take the rows above them. The moves come column by column,
// each from the bottom row up, the order in which they are made.
std::vector<DropMove> planDrop(const Grid& grid);

}  // namespace lintrel
