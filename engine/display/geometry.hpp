/*
 * Small value types for colours, points, boxes and transforms, with the arithmetic the display
 * code builds on. A transform takes an object's own coordinates to its parent's; the renderer
 * chains them with then() from the root down and applies the result to the corners it draws. Boxes
 * grow by unite(), starting from none().
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color rgb(int r, int g, int b, int a = 255) {
    // Clamps instead of wrapping: rgb(300, -5, 0) gives 255, 0, 0.
    auto c = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return {c(r), c(g), c(b), c(a)};
  }
  bool operator==(const Color&) const = default;
};

struct Point {
  float x = 0, y = 0;
};

// An axis-aligned box in content units.
struct Bounds {
  // The default is a single point at the origin, which does not count as empty.
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  float centerX() const { return (xMin + xMax) / 2; }
  float centerY() const { return (yMin + yMax) / 2; }
  // All four edges are inside, unlike the half-open PixelRect.
  bool contains(float x, float y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
  bool empty() const { return xMax < xMin || yMax < yMin; }
  // Inverted on purpose, so empty() holds and unite() returns the other box.
  static Bounds none() { return {1, 1, 0, 0}; }
  Bounds unite(const Bounds& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax), std::max(yMax, o.yMax)};
  }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then rotates, then moves: with 90 degrees and sx = 2, the point (1, 0) lands at
  // (x, y + 2).
  static Affine local(float x, float y, float rotationDeg, float sx, float sy) {
    float r = rotationDeg * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  // The child acts first: the result applied to a point equals this transform applied to the
  // child's result.
  Affine then(const Affine& child) const {  // this * child
    return {a * child.a + c * child.b,   b * child.a + d * child.b,         a * child.c + c * child.d,
            b * child.c + d * child.d,   a * child.tx + c * child.ty + tx,  b * child.tx + d * child.ty + ty};
  }
  Point apply(float x, float y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
  bool invert(Affine& out) const {
    float det = a * d - b * c;
    // A nearly flat transform has no usable inverse; `out` is then left untouched.
    if (std::fabs(det) < 1e-9f) return false;
    float id = 1.0f / det;
    out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    return true;
  }
};

}  // namespace eng
