#include "game/board/clear_rules.hpp"

#include <algorithm>
#include <array>

#include "game/board/line_windows.hpp"

namespace lintrel {

namespace {

// Cells already listed, by index; boards are small, so a plain array serves up to 16 x 16.
class CellSet {
 public:
  explicit CellSet(const Grid& grid) : rows_(grid.defs().rows()) {}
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

// The board's kinds as small numbers, taken once per search: equal kinds get equal numbers, and an
// emptied or unset cell gets 0, which makes no line.
class KindCodes {
 public:
  explicit KindCodes(const Grid& grid) : rows_(grid.defs().rows()) {
    codes_.resize(static_cast<std::size_t>(grid.defs().columns() * rows_));
    std::vector<const Kind*> distinct;
    for (int x = 0; x <= grid.xSize(); ++x)
      for (int y = 0; y <= grid.ySize(); ++y) {
        const Kind& kind = grid.kindAt(x, y);
        int code = 0;
        if (!kind.empty() && !isEmptyKind(kind)) {
          auto it = std::find_if(distinct.begin(), distinct.end(), [&](const Kind* k) { return sameKind(*k, kind); });
          if (it == distinct.end()) it = distinct.insert(distinct.end(), &kind);
          code = static_cast<int>(it - distinct.begin()) + 1;
        }
        codes_[static_cast<std::size_t>(x * rows_ + y)] = code;
      }
  }
  int operator()(int x, int y) const { return codes_[static_cast<std::size_t>(x * rows_ + y)]; }

 private:
  int rows_;
  std::vector<int> codes_;
};

template <class Add>
void linesAround(const Grid& grid, const KindCodes& codes, int x, int y, const Add& add) {
  forEachLineAround(x, y, grid.xSize(), grid.ySize(), codes,
                    [&](int ax, int ay, int bx, int by, int cx, int cy) { add(ax, ay), add(bx, by), add(cx, cy); });
}

}  // namespace

void clearByPiece(const Grid& grid, int x, int y, std::vector<BoardCell>& out) {
  CellSet seen(grid);
  KindCodes codes(grid);
  linesAround(grid, codes, x, y, [&](int cx, int cy) {
    if (seen.add(cx, cy)) out.push_back({cx, cy});
  });
}

void findLines(const Grid& grid, std::vector<BoardCell>& found) {
  CellSet seen(grid);
  KindCodes codes(grid);
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y)
      linesAround(grid, codes, x, y, [&](int cx, int cy) {
        if (seen.add(cx, cy)) found.push_back({cx, cy});
      });
}

}  // namespace lintrel
