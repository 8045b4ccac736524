/*
 * Rasterises distance-function shapes into a float picture. Each fill samples the shape and the
 * paint at pixel centres, turns the distance into edge coverage and hands both to blendPixel,
 * which lays the new colour over what is there. Paints give straight colours, the buffer holds
 * premultiplied ones, and rgba8 divides the alpha out again on export. Later calls cover earlier
 * ones, so painters work from back to front.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Needs at least one stop, in ascending order. A t outside the stops takes the nearest end colour,
// and two stops at one position give a hard edge.
Rgba sampleStops(const std::vector<std::pair<float, Rgba>>& stops, float t) {
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      float span = stops[i].first - stops[i - 1].first;
      // With k = 0.25 the eased part is 0.156, so the mix uses 0.35 * 0.156 + 0.65 * 0.25 = 0.217.
      float k = span > 0 ? (t - stops[i - 1].first) / span : 1.f;
      // A touch of easing keeps the joins between stops from showing as bands.
      return mix(stops[i - 1].second, stops[i].second, smoothstep(0.f, 1.f, k) * 0.35f + k * 0.65f);
    }
  }
  return stops.back().second;
}

// Distances are negative inside. With soft 1, -0.5 gives full coverage, 0 gives half and 0.5 gives
// none; soft 4 stretches that ramp from -2 to 2. Soft must be above zero.
float coverageOf(float distance, float soft) { return clamp01(0.5f - distance / soft); }

}  // namespace

Paint solid(Rgba c) {
  return [c](float, float) { return c; };
}

Paint linear(Point a, Point b, Rgba c0, Rgba c1) { return linear(a, b, {{0.f, c0}, {1.f, c1}}); }

Paint linear(Point a, Point b, std::vector<std::pair<float, Rgba>> stops) {
  float vx = b.x - a.x, vy = b.y - a.y;
  // The floor avoids dividing by zero when a and b coincide; t is then 0 everywhere.
  float len2 = std::max(vx * vx + vy * vy, 1e-6f);
  return [=, stops = std::move(stops)](float x, float y) {
    // Projects the pixel onto the line: from (0, 4) to (0, 70), y = 37 gives 33 * 66 / 4356 = 0.5.
    float t = ((x - a.x) * vx + (y - a.y) * vy) / len2;
    return sampleStops(stops, t);
  };
}

Paint radial(Point centre, float r, Rgba c0, Rgba c1) { return radial(centre, r, {{0.f, c0}, {1.f, c1}}); }

Paint radial(Point centre, float r, std::vector<std::pair<float, Rgba>> stops) {
  return [=, stops = std::move(stops)](float x, float y) {
    float t = std::sqrt((x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y)) / r;
    return sampleStops(stops, t);
  };
}

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h) * 4, 0.f) {}

// Here i counts pixels, not floats, and isn't range-checked, so callers must clip first.
void Canvas::blendPixel(size_t i, Rgba c, float coverage) {
  float a = clamp01(c.a * coverage);
  if (a <= 0) return;
  float* p = &px_[i * 4];
  float keep = 1.f - a;
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

void Canvas::fillWithin(Box b, const Sdf& shape, const Paint& paint, float soft, float opacity) {
  // Clipping keeps the index valid; a box wholly outside leaves the loops empty.
  int x0 = std::max(b.x0, 0), y0 = std::max(b.y0, 0);
  int x1 = std::min(b.x1, w_), y1 = std::min(b.y1, h_);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      float cov = coverageOf(shape(fx, fy), soft) * opacity;
      if (cov <= 0) continue;
      blendPixel(size_t(y) * size_t(w_) + size_t(x), paint(fx, fy), cov);
    }
  }
}

void Canvas::fill(const Sdf& shape, const Paint& paint, float soft, float opacity) {
  fillWithin({0, 0, w_, h_}, shape, paint, soft, opacity);
}

void Canvas::fill(const Sdf& shape, Rgba colour, float soft, float opacity) {
  fill(shape, solid(colour), soft, opacity);
}

void Canvas::fillAll(const Paint& paint, float opacity) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      blendPixel(size_t(y) * size_t(w_) + size_t(x), paint(float(x) + 0.5f, float(y) + 0.5f), opacity);
}

void Canvas::draw(const Canvas& layer, int dx, int dy, float opacity) {
  for (int y = 0; y < layer.h_; ++y) {
    int ty = y + dy;
    if (ty < 0 || ty >= h_) continue;
    for (int x = 0; x < layer.w_; ++x) {
      int tx = x + dx;
      if (tx < 0 || tx >= w_) continue;
      const float* s = &layer.px_[(size_t(y) * size_t(layer.w_) + size_t(x)) * 4];
      // The layer is already premultiplied, so its colours are scaled by opacity alone;
      // multiplying by alpha again would darken soft edges.
      float a = s[3] * opacity;
      if (a <= 0) continue;
      float* p = &px_[(size_t(ty) * size_t(w_) + size_t(tx)) * 4];
      float keep = 1.f - a;
      p[0] = s[0] * opacity + p[0] * keep;
      p[1] = s[1] * opacity + p[1] * keep;
      p[2] = s[2] * opacity + p[2] * keep;
      p[3] = a + p[3] * keep;
    }
  }
}

void Canvas::desaturate() {
  for (size_t i = 0; i < px_.size(); i += 4) {
    // The weighted sum is linear, so it works on premultiplied values without dividing by alpha.
    float l = 0.299f * px_[i] + 0.587f * px_[i + 1] + 0.114f * px_[i + 2];
    px_[i] = px_[i + 1] = px_[i + 2] = l;
  }
}

std::vector<unsigned char> Canvas::rgba8() const {
  std::vector<unsigned char> out(px_.size());
  auto byte = [](float v) { return (unsigned char)std::lround(clamp01(v) * 255.f); };
  for (size_t i = 0; i < px_.size(); i += 4) {
    float a = px_[i + 3];
    float inv = a > 0 ? 1.f / a : 0.f;
    out[i] = byte(px_[i] * inv);
    out[i + 1] = byte(px_[i + 1] * inv);
    out[i + 2] = byte(px_[i + 2] * inv);
    out[i + 3] = byte(a);
  }
  return out;
}

}  // namespace assetgen
