/*
 * Draws the helper pictures of a board and works out which trades would make a line.
 * showSwapTargets picks directions from the held piece's kind, each direction goes through
 * markNeighbour, and that asks testGrid to try the trade on a copy of the kinds, so the real grid
 * is not changed by a hint. The pictures drawn are kept in three lists, which the remove and clear
 * methods use to take them off the display again. Throughout, xSize and ySize are the highest
 * valid indices, not counts: an xSize of 4 means five columns.
 */
#include "game/board/play_helper.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "game/board/line_windows.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

namespace {
constexpr const char* kCellTile = "assets/themes/material/cell_image.png";
constexpr const char* kGlueImage = "assets/game/piece_glue.png";
// Shared by the empty-cell tiles and the swap-target marks.
constexpr float kHintAlpha = 0.6f;
constexpr int kGlueDelayMs = 500;

template <class T>
void removeAll(std::vector<std::shared_ptr<T>>& drawn) {
  // A picture that already went with its scene's view is left alone.
  for (auto& d : drawn)
    if (d && !d->removed()) d->removeSelf();
  drawn.clear();
}
}  // namespace

PlayHelper::PlayHelper(eng::App& app) : app_(app) {}

// An unset imagePosition falls back to the cell's home, so both the tiles and the marks work
// without a scene having set it.
BoardPoint PlayHelper::positionOf(const GridPiece& piece) const {
  return imagePosition ? imagePosition(piece) : piece.home();
}

// --- Empty-cell tiles

void PlayHelper::clearBackground() { removeAll(bgCells_); }

// The old tiles go even when group is null, so a call without a group simply clears.
void PlayHelper::drawBackground(const Grid& grid, eng::Group* group, int xSize, int ySize) {
  clearBackground();
  if (!group) return;
  for (int x = 0; x <= xSize; ++x)
    for (int y = 0; y <= ySize; ++y) {
      const GridPiece* p = grid.at(x, y);
      // A null entry is a position with no cell and gets no tile; a cell whose piece is empty
      // does.
      if (!p || !p->isEmpty()) continue;
      BoardPoint at = positionOf(*p);
      auto tile = app_.display().newImage(group, kCellTile, static_cast<float>(at.x), static_cast<float>(at.y));
      tile->alpha = kHintAlpha;
      tile->toBack();
      bgCells_.push_back(std::move(tile));
    }
}

// Which cells turn to glue is settled now, but the change itself runs later from one timer per
// cell. The lambdas hold references to the board and its grid, so both must live until the timers
// of boardOwner have fired or been cancelled.
void PlayHelper::resetPieces(BoardHooks& board, int xSize, int ySize, eng::Owner boardOwner) {
  clearBackground();
  const Grid& grid = board.grid();
  for (int x = 0; x <= xSize; ++x)
    for (int y = 0; y <= ySize; ++y) {
      const GridPiece* p = grid.at(x, y);
      if (!p || !p->isEmpty()) continue;
      app_.timers().performWithDelay(boardOwner, kGlueDelayMs, [&board, &grid, x, y] {
        // The grid may have changed during the delay, so the cell is looked up again rather than
        // keeping the pointer p.
        if (!grid.at(x, y)) return;
        PieceRef glue = board.getRandomPiece(x, y);
        if (!glue) return;
        // The random piece only supplies the object: its kind is overwritten with glue before it
        // joins borderGlue, while the piece in the cell itself gets the glue image and kind
        // through setNewImageForPiece.
        glue->pieceType = Kind(PieceTypes::glue);
        board.setNewImageForPiece(grid.ref(x, y), kGlueImage, Kind(PieceTypes::glue), "none", false);
        board.borderGlue().push_back(std::move(glue));
      });
    }
}

// --- Swap-target hints

std::vector<Kind> PlayHelper::testByPiece(const KindBoard& kinds, int x, int y, int xSize, int ySize) {
  std::vector<Kind> found;
  auto kindAt = [&](int cx, int cy) -> const Kind& {
    return kinds[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)];
  };
  // Only the first cell of each reported line is read, and its kind stands for the whole line. Two
  // lines of kind "1" and one of "2" around the same cell therefore give two entries.
  forEachLineAround(x, y, xSize, ySize, kindAt, [&](int ax, int ay, int, int, int, int) {
    const Kind& k = kindAt(ax, ay);
    if (std::find(found.begin(), found.end(), k) == found.end()) found.push_back(k);
  });
  return found;
}

// Works on a copy of the kinds, so it costs a full board scan per call but leaves the grid and
// both pieces untouched. The positions of a and b index the copy directly and must lie within the
// board.
std::vector<Kind> PlayHelper::testGrid(const Grid& grid, const GridPiece& a, const GridPiece& b, int xSize, int ySize) {
  KindBoard kinds(static_cast<std::size_t>(xSize + 1), std::vector<Kind>(static_cast<std::size_t>(ySize + 1)));
  for (int x = 0; x <= xSize; ++x)
    for (int y = 0; y <= ySize; ++y) kinds[x][y] = grid.kindAt(x, y);
  auto cell = [&](const GridPiece& p) -> Kind& { return kinds[p.xPosition][p.yPosition]; };
  Kind aKind = a.pieceType, bKind = b.pieceType;
  cell(a) = bKind;
  cell(b) = aKind;
  std::vector<Kind> list;
  for (int x = 0; x <= xSize; ++x)
    for (int y = 0; y <= ySize; ++y) {
      auto kindsHere = testByPiece(kinds, x, y, xSize, ySize);
      // Kinds are unique per cell but not across cells: if three cells each find "1" and another
      // finds "2", the list has four entries. Its size is thus a count of finds, not of lines or
      // of distinct kinds.
      list.insert(list.end(), kindsHere.begin(), kindsHere.end());
    }
  return list;
}

void PlayHelper::markNeighbour(const GridPiece& piece, int dx, int dy, const Grid& grid, eng::Group* group, int xSize,
                               int ySize, bool showCount) {
  int nx = piece.xPosition + dx, ny = piece.yPosition + dy;
  // A held piece at the border has neighbours outside the board; this test must come before the
  // grid lookup.
  if (nx < 0 || nx > xSize || ny < 0 || ny > ySize) return;
  const GridPiece* neighbour = grid.at(nx, ny);
  if (!neighbour || neighbour->isEmpty() || !group) return;
  // The whole board is tested after the trade, so a line anywhere highlights the mark, even one
  // that does not touch the two traded cells.
  std::vector<Kind> lines = testGrid(grid, piece, *neighbour, xSize, ySize);
  Theme& theme = app_.module<Theme>();
  BoardPoint at = positionOf(*neighbour);
  // Mark and number share this corner, 4 units in from the neighbour's position, and both are
  // anchored at their top left.
  float left = static_cast<float>(at.x) + 4, top = static_cast<float>(at.y) + 4;
  auto mark = app_.display().newImage(group, theme[lines.empty() ? "swap_target" : "swap_target_highlight"]);
  mark->setAnchor(0, 0);
  mark->setPosition(left, top);
  mark->alpha = kHintAlpha;
  swapTargets_.push_back(mark);
  // A trade that makes no line gets the plain mark and no number.
  if (!showCount || lines.empty()) return;
  eng::TextOptions opts;
  opts.text = std::to_string(lines.size());
  opts.x = left, opts.y = top;
  opts.font = eng::FontFace::System;
  opts.fontSize = 20;
  opts.color = eng::Color::rgb(246, 239, 0);
  auto count = app_.display().newText(group, opts);
  count->setAnchor(0, 0);
  count->setPosition(left, top);
  removeCounts_.push_back(std::move(count));
}

// West is the one direction that asks for the number; the other seven pass false and show just the
// mark.
void PlayHelper::checkW(const GridPiece& p, const Grid& g, eng::Group* gr, int xs, int ys) {
  markNeighbour(p, -1, 0, g, gr, xs, ys, true);
}
void PlayHelper::checkE(const GridPiece& p, const Grid& g, eng::Group* gr, int xs, int ys) {
  markNeighbour(p, 1, 0, g, gr, xs, ys, false);
}
void PlayHelper::checkN(const GridPiece& p, const Grid& g, eng::Group* gr, int xs, int ys) {
  markNeighbour(p, 0, -1, g, gr, xs, ys, false);
}
void PlayHelper::checkS(const GridPiece& p, const Grid& g, eng::Group* gr, int xs, int ys) {
  markNeighbour(p, 0, 1, g, gr, xs, ys, false);
}
void PlayHelper::checkNW(const GridPiece& p, const Grid& g, eng::Group* gr, int xs, int ys) {
  markNeighbour(p, -1, -1, g, gr, xs, ys, false);
}
void PlayHelper::checkSW(const GridPiece& p, const Grid& g, eng::Group* gr, int xs, int ys) {
  markNeighbour(p, -1, 1, g, gr, xs, ys, false);
}
void PlayHelper::checkNE(const GridPiece& p, const Grid& g, eng::Group* gr, int xs, int ys) {
  markNeighbour(p, 1, -1, g, gr, xs, ys, false);
}
void PlayHelper::checkSE(const GridPiece& p, const Grid& g, eng::Group* gr, int xs, int ys) {
  markNeighbour(p, 1, 1, g, gr, xs, ys, false);
}

void PlayHelper::showSwapTargets(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize) {
  swapTargets_.clear();
  removeCounts_.clear();
  using Check = void (PlayHelper::*)(const GridPiece&, const Grid&, eng::Group*, int, int);
  // Stays empty for a kind not named below, so holding such a piece draws no marks.
  std::vector<Check> checks;
  const Kind& kind = piece.pieceType;
  if (kind == PieceTypes::westEast) checks = {&PlayHelper::checkW, &PlayHelper::checkE};
  if (kind == PieceTypes::diagonal)
    checks = {&PlayHelper::checkNW, &PlayHelper::checkSW, &PlayHelper::checkNE, &PlayHelper::checkSE};
  if (kind == PieceTypes::northSouth) checks = {&PlayHelper::checkN, &PlayHelper::checkS};
  // White may trade in all eight directions, and each one tests the full board for its own trade.
  if (kind == PieceTypes::white)
    checks = {&PlayHelper::checkW,  &PlayHelper::checkE,  &PlayHelper::checkN,  &PlayHelper::checkS,
              &PlayHelper::checkNW, &PlayHelper::checkSW, &PlayHelper::checkNE, &PlayHelper::checkSE};
  for (Check check : checks) (this->*check)(piece, grid, group, xSize, ySize);
}

void PlayHelper::removeSwapTargets() {
  removeAll(swapTargets_);
  removeAll(removeCounts_);
}

}  // namespace lintrel
