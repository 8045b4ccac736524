#pragma once
#include <array>
#include <cstdint>
#include <string>

// The fixed 4 x 4 demonstration board of the animated tutorial: where its cells sit and what it
// holds before the trade, after it, and after the Unlock Switch's refill. The tutorial has no board
// model; these tables are its whole truth.
namespace lintrel::tutorial {

inline constexpr int S_introColumns = 4;
inline constexpr int S_introRows = 4;
inline constexpr float S_introLeft = 160, S_introTop = 400;
inline constexpr float S_introPitch = 125;
inline constexpr float S_introPieceSize = 110;

struct CellPos {
  int c = 0, r = 0;
};
struct Point2 {
  float x = 0, y = 0;
};

// Kinds by [row][column]: "1" red, "2" blue, "3" green, "4" white.
using IntroBoard = std::array<std::array<const char*, S_introColumns>, S_introRows>;

inline constexpr IntroBoard S_introDeal{{
    {"3", "1", "3", "3"},
    {"4", "3", "4", "3"},
    {"2", "1", "1", "2"},
    {"4", "3", "2", "1"},
}};
inline constexpr IntroBoard S_introAfterTrade{{
    {"3", "3", "3", "3"},
    {"4", "1", "4", "3"},
    {"2", "1", "1", "2"},
    {"4", "3", "2", "1"},
}};
inline constexpr IntroBoard S_introAfterRefill{{
    {"4", "2", "1", "3"},
    {"4", "1", "3", "1"},
    {"2", "1", "4", "3"},
    {"4", "3", "2", "2"},
}};

// The two circles the trade swaps: the "1" above the "3".
inline constexpr CellPos S_tradeTop{1, 0}, S_tradeBottom{1, 1};
// The seven cells the trade's two lines clear: row 0 and the diagonal (1,1) (2,2) (3,3).
inline constexpr std::array<CellPos, 7> S_clearedCells{
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 2}, {3, 3}}};
// The circles that fall one row after the clear, lowest first so no two land on one cell.
inline constexpr std::array<CellPos, 3> S_fallingCells{{{3, 2}, {3, 1}, {2, 1}}};
// What the refill puts into the seven cells left empty after the drop.
struct RefillCell {
  CellPos at;
  const char* kind;
};
inline constexpr std::array<RefillCell, 7> S_refillCells{{{{0, 0}, "4"},
                                                          {{1, 0}, "2"},
                                                          {{2, 0}, "1"},
                                                          {{3, 0}, "3"},
                                                          {{1, 1}, "1"},
                                                          {{2, 1}, "3"},
                                                          {{3, 1}, "1"}}};

inline Point2 cellTopLeft(CellPos p) { return {S_introLeft + S_introPitch * p.c, S_introTop + S_introPitch * p.r}; }
inline Point2 cellCentre(CellPos p) {
  auto tl = cellTopLeft(p);
  return {tl.x + S_introPieceSize / 2, tl.y + S_introPieceSize / 2};
}
inline std::string piecePicture(const std::string& kind) { return "assets/game/piece_" + kind + ".png"; }

}  // namespace lintrel::tutorial
