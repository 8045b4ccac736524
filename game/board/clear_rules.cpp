#include "game/board/clear_rules.hpp"

#include <algorithm>
#include <array>

#include "game/board/line_windows.hpp"

namespace lintrel {

namespace {

// Cells already listed, by index; boards are small, so a plain array serves up to 16 x 16.
class CellSet {
 public:
  explicit CellSet(const Grid& grid) : rows_(grid.defs().rows()) { seen_.fill(false); }
  bool add(int x, int y) {
    std::size_t i = static_cast<std::size_t>(x * rows_ + y);
    if (i >= seen_.size()) return true;  // beyond the table: the clear pass skips repeats itself
    if (seen_[i]) return false;
    seen_[i] = true;
    return true;
  }

 private:
  int rows_;
  std::array<bool, 256> seen_{};
};

template <class Add>
void linesAround(const Grid& grid, int x, int y, const Add& add) {
  auto kindAt = [&](int cx, int cy) -> const Kind& { return grid.kindAt(cx, cy); };
  forEachLineAround(x, y, grid.xSize(), grid.ySize(), kindAt,
                    [&](int ax, int ay, int bx, int by, int cx, int cy) { add(ax, ay), add(bx, by), add(cx, cy); });
}

}  // namespace

void clearByPiece(const Grid& grid, int x, int y, std::vector<BoardCell>& out) {
  CellSet seen(grid);
  linesAround(grid, x, y, [&](int cx, int cy) {
    if (seen.add(cx, cy)) out.push_back({cx, cy});
  });
}

void findLines(const Grid& grid, std::vector<BoardCell>& found) {
  CellSet seen(grid);
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y)
      linesAround(grid, x, y, [&](int cx, int cy) {
        if (seen.add(cx, cy)) found.push_back({cx, cy});
      });
}

}  // namespace lintrel
