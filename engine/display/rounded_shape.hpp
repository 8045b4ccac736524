#pragma once
#include <cstdint>

#include "engine/display/geometry.hpp"

namespace eng {

// A rounded box in pixels, anti-aliased: its fill and an optional stroke inside its edge. A radius of
// half the shorter side makes a circle or a pill.
struct RoundedShape {
  int w = 1, h = 1;
  float radius = 0, strokeWidth = 0;
  bool hasFill = true;
  Color fill, stroke{0, 0, 0, 0};
};

// Paints the shape as RGBA32 pixels into w x h pixels whose rows lie `pitch` bytes apart.
void paintRounded(const RoundedShape& shape, std::uint8_t* pixels, int pitch);
// One pixel of it (4 bytes), as paintRounded paints it.
void paintRoundedPixel(const RoundedShape& shape, int x, int y, std::uint8_t* p);

}  // namespace eng
