#pragma once
// The board's circles: glossy balls whose edges are shaded in the directions their kind may move.

#include <cstdint>

#include "canvas.hpp"

namespace assetgen::pieces {

// Move directions as bits, named on screen axes (north is up).
enum Direction : uint8_t { E = 1, SE = 2, S = 4, SW = 8, W = 16, NW = 32, N = 64, NE = 128 };
inline constexpr uint8_t kAllDirections = 0xFF;
inline constexpr uint8_t kDiagonals = NE | NW | SE | SW;

struct Kind {
  const char* name;  // the kind text: "1" ... "14"
  Rgba colour;
  uint8_t directions;
};

// The coloured kinds of the board, "1" to "14".
const std::vector<Kind>& colourKinds();
const Kind& kind(const std::string& name);

// Draws a circle of the kind filling a square canvas.
void circlePiece(Canvas& c, const Kind& k);
// A circle with nothing on its edges (pattern cells that are filled in).
void plainCircle(Canvas& c, Rgba colour, float radiusScale = 1.f);

}  // namespace assetgen::pieces
