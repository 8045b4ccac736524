/*
 * Turns rows of text into kinds by column and a grid back into text, with "." for an emptied cell
 * in both directions.
 */
#include "game/board/board_layout.hpp"

#include <sstream>

namespace lintrel {

std::optional<std::vector<std::vector<Kind>>> parseLayout(const std::vector<std::string>& rows, const GridDefs& defs) {
  if (static_cast<int>(rows.size()) != defs.rows()) return std::nullopt;
  // The column is the outer index: "a . b" as row 2 fills kinds[0][2], kinds[1][2] and
  // kinds[2][2].
  std::vector<std::vector<Kind>> kinds(static_cast<std::size_t>(defs.columns()),
                                       std::vector<Kind>(static_cast<std::size_t>(defs.rows())));
  for (int y = 0; y < defs.rows(); ++y) {
    std::istringstream in(rows[static_cast<std::size_t>(y)]);
    std::string cell;
    int x = 0;
    while (in >> cell) {
      // A surplus cell has to be refused before the write below, which would otherwise run past
      // the last column.
      if (x >= defs.columns()) return std::nullopt;
      kinds[static_cast<std::size_t>(x++)][static_cast<std::size_t>(y)] = cell == "." ? Kind(PieceTypes::empty) : cell;
    }
    // Catches rows that are too short, including an empty one.
    if (x != defs.columns()) return std::nullopt;
  }
  return kinds;
}

std::vector<std::string> layoutRows(const Grid& grid) {
  std::vector<std::string> rows;
  // xSize() and ySize() are the last valid indices, not counts, hence the inclusive loops.
  for (int y = 0; y <= grid.ySize(); ++y) {
    std::string row;
    for (int x = 0; x <= grid.xSize(); ++x) {
      if (x) row += ' ';
      const Kind& kind = grid.kindAt(x, y);
      row += isEmptyKind(kind) ? "." : kind;
    }
    rows.push_back(row);
  }
  return rows;
}

std::string gridDebugText(const Grid& grid) {
  std::string out = "\n\nGRID:\n";
  for (int y = 0; y <= grid.ySize(); ++y) {
    for (int x = 0; x <= grid.xSize(); ++x) {
      const Kind& kind = grid.kindAt(x, y);
      out += "[" + std::to_string(x) + "," + std::to_string(y) + ":" + (isEmptyKind(kind) ? "0" : kind) + "]   ";
    }
    out += "\n\n";
  }
  return out;
}

}  // namespace lintrel
