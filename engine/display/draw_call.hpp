#pragma once
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/display/geometry.hpp"

namespace eng {

// A box of output pixels, half open: [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool intersects(const PixelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool contains(const PixelRect& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
  PixelRect unite(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelRect intersect(const PixelRect& o) const {
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    return r.empty() ? PixelRect{} : r;
  }
  bool operator==(const PixelRect&) const = default;
};

// One call the renderer makes to SDL for a frame, kept so that the next frame can tell what it
// repeats: two calls with equal fingerprints put the same pixels on the screen.
struct DrawCall {
  enum class Kind : std::uint8_t { Fill, Copy, Geometry };
  Kind kind = Kind::Fill;
  SDL_Texture* texture = nullptr;
  std::uint64_t textureSerial = 0;  // textures are freed and their addresses reused
  bool opaqueTexture = false;
  SDL_Rect src{};
  SDL_FRect dst{};
  double angle = 0;  // degrees; a copy at 0 is upright
  Color color;
  std::array<SDL_Vertex, 4> vertices{};
  Bounds bounds;  // content units it covers
  // Pixels of the content area it may write, from the area's corner: exactly those of an upright
  // copy (SDL truncates its scaled corner and size), a little more than its box for anything else.
  PixelRect pixels;
  // True when SDL draws the call the same pixel for pixel whatever clip cuts it: fills and
  // unscaled upright copies. A scaled or rotated copy or a triangle is resampled from a clipped
  // source, so a clip must hold it whole.
  bool clipExact = false;
  std::uint64_t fingerprint = 0;

  bool upright() const { return angle == 0; }
  // Fingerprint, box and pixels, for a renderer of this scale.
  void finish(float scaleX, float scaleY);
};

}  // namespace eng
