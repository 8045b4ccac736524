#pragma once
#include <vector>

#include "game/board/board_rules.hpp"

namespace lintrel {

// The cells of every line found for the piece at (x, y): its row, its column, its down-right
// diagonal, and the up-right window with the piece at its lower-left end. Each cell at most once.
void clearByPiece(const Grid& grid, int x, int y, std::vector<BoardCell>& out);

// Lines: runs of three or more equal kinds, not "empty", in rows, columns and both diagonals. The
// cells come in the order of detection (clearByPiece of every cell, column by column, top to
// bottom), each once.
void findLines(const Grid& grid, std::vector<BoardCell>& found);

}  // namespace lintrel
