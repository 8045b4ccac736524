#pragma once
#include <utility>
#include <vector>

namespace lintrel::events {

// A run of cells, (column, row), row 0 the top row; a falling event starts at its first cell.
using Cell = std::pair<int, int>;
using EventPath = std::vector<Cell>;

// Every anti-diagonal of a board whose highest indices are maxX and maxY, from its upper-right end
// down to its lower-left end: where an asteroid may enter.
std::vector<EventPath> astVectors(int maxX, int maxY);
// The anti-diagonals from the first column up to the top row, then the top-row runs from each
// further column to the last: where a meteor may enter. Two of them hold a single cell.
std::vector<EventPath> meteorVectors(int maxX, int maxY);

}  // namespace lintrel::events
