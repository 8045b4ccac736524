#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"
#include "game/board/board_hooks.hpp"
#include "game/board/grid.hpp"

namespace eng {
class App;
class Group;
class Image;
class Text;
}  // namespace eng

namespace lintrel {

// A board without pictures: kinds[x][y].
using KindBoard = std::vector<std::vector<Kind>>;

// `libraries/playhelper`: what most boards share beside the engine: a faint tile under every emptied
// cell, the swap-target hints of a held circle, and the glue refill of the glue boards. It keeps what
// it drew, so that it can take it away again; one per App, for whichever board runs.
class PlayHelper {
 public:
  explicit PlayHelper(eng::App& app);

  // Where a piece's image stands; the cell's home unless the scene says better.
  std::function<BoardPoint(const GridPiece&)> imagePosition;

  // --- Empty-cell tiles
  // Takes the old tiles away and puts a tile behind every emptied cell, at the back of the group.
  void drawBackground(const Grid& grid, eng::Group* group, int xSize, int ySize);
  void clearBackground();
  // The glue boards' re-imaging: the tiles go, and every cell emptied now turns to glue 500 ms later
  // through the hooks of the board given, whatever the cell holds by then. The steps belong to the
  // board's owner and go with its game.
  void resetPieces(BoardHooks& board, int xSize, int ySize, eng::Owner boardOwner);

  // --- Swap-target hints
  // A mark on each neighbour the piece may trade with, highlighted where the board after that trade
  // would hold a line.
  void showSwapTargets(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize);
  void removeSwapTargets();
  // The would-match test of trading a and b: the kinds of the lines found, cell by cell, on the
  // board with the two kinds exchanged. Empty exactly when that board holds no line.
  static std::vector<Kind> testGrid(const Grid& grid, const GridPiece& a, const GridPiece& b, int xSize, int ySize);
  // The kinds of the lines on the windows examined for cell (x, y), each kind once.
  static std::vector<Kind> testByPiece(const KindBoard& kinds, int x, int y, int xSize, int ySize);
  void checkW(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize);
  void checkE(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize);
  void checkN(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize);
  void checkS(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize);
  void checkNW(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize);
  void checkSW(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize);
  void checkNE(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize);
  void checkSE(const GridPiece& piece, const Grid& grid, eng::Group* group, int xSize, int ySize);

  // What is drawn now.
  const std::vector<std::shared_ptr<eng::Image>>& bgCells() const { return bgCells_; }
  const std::vector<std::shared_ptr<eng::Image>>& swapTargets() const { return swapTargets_; }
  const std::vector<std::shared_ptr<eng::Text>>& removeCounts() const { return removeCounts_; }

 private:
  void markNeighbour(const GridPiece& piece, int dx, int dy, const Grid& grid, eng::Group* group, int xSize, int ySize,
                     bool showCount);
  BoardPoint positionOf(const GridPiece& piece) const;

  eng::App& app_;
  std::vector<std::shared_ptr<eng::Image>> bgCells_;
  std::vector<std::shared_ptr<eng::Image>> swapTargets_;
  std::vector<std::shared_ptr<eng::Text>> removeCounts_;
};

}  // namespace lintrel
