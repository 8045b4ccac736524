#pragma once
#include <vector>

#include "game/board/board_rules.hpp"

namespace lintrel {

// A square is the 2 x 2 block of cells (x - 1, y - 1), (x, y - 1), (x - 1, y) and (x, y), named by its lower-right cell
// (x, y); squares overlap, so a cell belongs to up to four of them.

// Squares: every 2 x 2 block of four equal kinds, not "empty". Squares are visited by column, then row, of their
// lower-right cell, and each adds its cells in the order (x, y), (x - 1, y - 1), (x, y - 1), (x - 1, y); a cell shared
// by overlapping squares is listed once, where it first came.
void findSquares(const Grid& grid, std::vector<BoardCell>& found);

// The redraw against squares: the cell is checked only against the square it completes as its lower-right cell; on a
// hit its kind leaves the working list and a new one is drawn from what is left (an empty list keeps the kind). Cells
// of column 0 or row 0 never hit.
Kind redrawAgainstSquares(const Grid& grid, Kind kind, int x, int y, const std::vector<Kind>& working,
                          eng::Random& rng);

}  // namespace lintrel
