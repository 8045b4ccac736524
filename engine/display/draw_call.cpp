/*
 * Finishes a recorded draw call: it hashes what decides its look, works out the box it covers in
 * content units, then the output pixels it may touch. The kind, texture fields, colour, rectangles
 * or vertices must be set before finish() runs, and a later change to them needs another run. The
 * renderer does this as it records each call, then compares fingerprints between frames and tests
 * pixels against the changed boxes. The scale shapes pixels and clipExact but is not hashed.
 */
#include "engine/display/draw_call.hpp"

#include <cmath>

#include "engine/display/fingerprint.hpp"

namespace eng {

namespace {
Bounds quadBounds(const SDL_FRect& r, double angle) {
  if (angle == 0) return {r.x, r.y, r.x + r.w, r.y + r.h};
  float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  float rad = static_cast<float>(angle * 3.14159265358979 / 180.0);
  float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  // Half extents of the rotated box around the unchanged centre: 100 x 40 at 90 degrees has c near
  // 0 and s = 1, so hw = 20 and hh = 50.
  float hw = (r.w * c + r.h * s) / 2, hh = (r.w * s + r.h * c) / 2;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}
}  // namespace

void DrawCall::finish(float scaleX, float scaleY) {
  Fingerprint h;
  h.add(kind), h.add(textureSerial), h.add(opaqueTexture), h.add(color);
  switch (kind) {
    case Kind::Fill:
      h.add(dst.x), h.add(dst.y), h.add(dst.w), h.add(dst.h);
      bounds = quadBounds(dst, 0);
      clipExact = true;
      break;
    case Kind::Copy: {
      h.add(src.x), h.add(src.y), h.add(src.w), h.add(src.h), h.add(dst.x), h.add(dst.y), h.add(dst.w), h.add(dst.h),
          h.add(angle);
      bounds = quadBounds(dst, angle);
      // The pixel size as SDL works it out from a logical size.
      int pw = static_cast<int>(dst.w * scaleX), ph = static_cast<int>(dst.h * scaleY);
      // Truncated before comparing: a width of 33.5 at scale 1.5 is 50.25, so 50, and matches a
      // source 50 pixels wide.
      clipExact = upright() && pw == src.w && ph == src.h;
      break;
    }
    case Kind::Geometry: {
      // Starts empty so that the first vertex replaces it; a default Bounds would pull the origin
      // into the box.
      bounds = Bounds::none();
      for (const SDL_Vertex& v : vertices) {
        h.add(v.position.x), h.add(v.position.y), h.add(v.tex_coord.x), h.add(v.tex_coord.y);
        h.add(v.color.r), h.add(v.color.g), h.add(v.color.b), h.add(v.color.a);
        bounds = bounds.unite({v.position.x, v.position.y, v.position.x, v.position.y});
      }
      clipExact = false;
      break;
    }
  }
  fingerprint = h.value();
  // Rounding, filtering and a rotation's own bounding box reach a pixel or two past the box.
  const float margin = 3;
  // Clamped before the cast, since converting a float outside the range of int is undefined.
  auto lo = [](float v) { return static_cast<int>(std::clamp(std::floor(v), -1e7f, 1e7f)); };
  auto hi = [](float v) { return static_cast<int>(std::clamp(std::ceil(v), -1e7f, 1e7f)); };
  bool finite = std::isfinite(bounds.xMin) && std::isfinite(bounds.yMin) && std::isfinite(bounds.xMax) &&
                std::isfinite(bounds.yMax);
  if (!finite) {
    // A box with no finite extent counts as covering everything, so it meets every changed box.
    pixels = {-10000000, -10000000, 10000000, 10000000};
  } else if (kind == Kind::Copy && upright()) {
    float x = dst.x * scaleX, y = dst.y * scaleY, w = dst.w * scaleX, h = dst.h * scaleY;
    if (std::fabs(x) < 1e7f && std::fabs(y) < 1e7f && std::fabs(w) < 1e7f && std::fabs(h) < 1e7f) {
      // Corner and size are truncated apart: x = 10.6 and w = 20.6 give 10 to 30, where truncating
      // the far edge, 31.2, would give 31.
      int px = static_cast<int>(x), py = static_cast<int>(y);
      pixels = {px, py, px + static_cast<int>(w), py + static_cast<int>(h)};
    } else {
      pixels = {-10000000, -10000000, 10000000, 10000000};
    }
  } else {
    pixels = {lo(bounds.xMin * scaleX - margin), lo(bounds.yMin * scaleY - margin), hi(bounds.xMax * scaleX + margin),
              hi(bounds.yMax * scaleY + margin)};
  }
}

}  // namespace eng
