#include "engine/display/rounded_shape.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {
// Signed distance from (px, py) to a rounded box centred at the origin with half sizes hw, hh.
float roundedDistance(float px, float py, float hw, float hh, float r) {
  float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
}  // namespace

void paintRoundedPixel(const RoundedShape& shape, int x, int y, std::uint8_t* p) {
  const float hw = shape.w / 2.0f, hh = shape.h / 2.0f, sw = shape.strokeWidth;
  const Color &fill = shape.fill, &stroke = shape.stroke;
  float d = roundedDistance(x + 0.5f - hw, y + 0.5f - hh, hw, hh, shape.radius);
  float inside = std::clamp(0.5f - d, 0.0f, 1.0f);
  float ring = sw > 0 ? std::clamp(0.5f - std::fabs(d + sw / 2) + sw / 2, 0.0f, 1.0f) : 0.0f;
  ring = std::min(ring, inside);
  float fa = shape.hasFill ? inside * (fill.a / 255.0f) : 0;
  float sa = ring * (stroke.a / 255.0f);
  float a = sa + fa * (1 - sa);
  if (a <= 0) {
    p[0] = p[1] = p[2] = p[3] = 0;
    return;
  }
  auto mix = [&](float sc, float fc) { return static_cast<std::uint8_t>((sc * sa + fc * fa * (1 - sa)) / a); };
  p[0] = mix(stroke.r, fill.r), p[1] = mix(stroke.g, fill.g), p[2] = mix(stroke.b, fill.b);
  p[3] = static_cast<std::uint8_t>(a * 255);
}

void paintRounded(const RoundedShape& shape, std::uint8_t* pixels, int pitch) {
  const float hh = shape.h / 2.0f;
  // Between the corners, where the top and bottom edges are farther than the radius, a pixel is
  // either as near the left or right edge as in any other such row, or deeper inside than a stroke
  // and a pixel: with a radius that wide, all those rows are the same, and are copied from the first.
  const bool rowsRepeat = shape.radius >= shape.strokeWidth + 1;
  int firstInnerRow = -1;
  for (int y = 0; y < shape.h; ++y) {
    std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    if (rowsRepeat && std::fabs(y + 0.5f - hh) - (hh - shape.radius) < 0) {
      if (firstInnerRow >= 0) {
        std::memcpy(row, pixels + static_cast<std::ptrdiff_t>(firstInnerRow) * pitch, static_cast<std::size_t>(shape.w) * 4);
        continue;
      }
      firstInnerRow = y;
    }
    for (int x = 0; x < shape.w; ++x) paintRoundedPixel(shape, x, y, row + x * 4);
  }
}

}  // namespace eng
