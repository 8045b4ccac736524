#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/board/grid.hpp"

namespace lintrel {

// A board written as rows of kind texts, row 0 first, cells from column 0, separated by blanks;
// "." stands for an emptied cell. kinds[x][y] on success; none when the rows do not fit.
std::optional<std::vector<std::vector<Kind>>> parseLayout(const std::vector<std::string>& rows, const GridDefs& defs);

// The board in the same form.
std::vector<std::string> layoutRows(const Grid& grid);

// The debug form of the board: "GRID:" after two empty lines, then each row with an empty line after
// it, each cell as "[x,y:kind]" and three blanks, an emptied cell as "0".
std::string gridDebugText(const Grid& grid);

}  // namespace lintrel
