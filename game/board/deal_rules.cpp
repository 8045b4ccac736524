/*
 * Draws kinds for new pieces and redraws those that would complete a line. cleanGridWith walks the
 * board and stores what its rule returns for each cell. Both redraw rules share redrawWith and
 * differ only in how the hit kind leaves the working list.
 */
#include "game/board/deal_rules.hpp"

#include <algorithm>
#include <optional>

namespace lintrel {

void removeByValue(std::vector<Kind>& list, const Kind& kind) { std::erase(list, kind); }

void removeByValueSkippingNext(std::vector<Kind>& list, const Kind& kind) {
  // With {1, 1, 2} and kind 1, the first 1 goes, the second slides to index 0 while i moves on to
  // 1, and {1, 2} is left: the same kind can be drawn again.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == kind) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // the next entry is skipped
}

PieceRef makeRandomPiece(int x, int y, const std::vector<Kind>& kinds, eng::Random& rng) {
  auto piece = std::make_shared<GridPiece>();
  piece->xPosition = x;
  piece->yPosition = y;
  if (!kinds.empty()) piece->pieceType = rng.pick(kinds);
  return piece;
}

namespace {
template <typename Remove>
Kind redrawWith(const Grid& grid, Kind kind, int x, int y, const std::vector<Kind>& working, eng::Random& rng,
                Remove remove) {
  static constexpr int kChecks[4][2] = {{-1, -1}, {1, -1}, {-1, 0}, {0, -1}};
  // Most cells complete no line, so the working list is copied only at the first hit.
  std::optional<std::vector<Kind>> left;
  for (const auto& [dx, dy] : kChecks) {
    int x1 = x + dx, y1 = y + dy, x2 = x + 2 * dx, y2 = y + 2 * dy;
    if (!grid.onBoard(x1, y1) || !grid.onBoard(x2, y2)) continue;
    if (!sameKind(grid.kindAt(x1, y1), kind) || !sameKind(grid.kindAt(x2, y2), kind)) continue;
    if (!left) left = working;
    // The list stays shortened for the checks that follow. From {1, 2, 3}, kind 1 hits and 2 is
    // drawn; if 2 hits as well, only 3 is left to draw.
    remove(*left, kind);
    if (!left->empty()) kind = rng.pick(*left);
  }
  return kind;
}
}  // namespace

Kind redrawAgainstLines(const Grid& grid, Kind kind, int x, int y, const std::vector<Kind>& working, eng::Random& rng) {
  return redrawWith(grid, kind, x, y, working, rng, removeByValue);
}

Kind redrawAgainstLinesSkipping(const Grid& grid, Kind kind, int x, int y, const std::vector<Kind>& working,
                                eng::Random& rng) {
  return redrawWith(grid, kind, x, y, working, rng, removeByValueSkippingNext);
}

void cleanGridWith(Grid& grid, const RedrawRule& rule, const std::vector<Kind>& working, eng::Random& rng) {
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y)
      if (GridPiece* piece = grid.at(x, y)) piece->pieceType = rule(grid, piece->pieceType, x, y, working, rng);
}

}  // namespace lintrel
