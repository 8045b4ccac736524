/*
 * Small value helpers that build, blend and weigh colours. The blending ones rest on lerp, which
 * doesn't clamp t.
 */
#pragma once
// Colours as straight (not premultiplied) RGBA floats from 0 to 1.

#include <algorithm>
#include <cstdint>

namespace assetgen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

// Channels run from 0 to 255 but alpha from 0 to 1.
constexpr Rgba rgb(int r, int g, int b, float a = 1.f) {
  return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, a};
}

inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// The edges must differ, or the division has no meaning.
inline float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}

inline Rgba mix(Rgba a, Rgba b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}
inline Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
// Towards white (amount > 0) or black (amount < 0), keeping alpha.
inline Rgba shade(Rgba c, float amount) {
  // The target copies the alpha so that mixing leaves it unchanged: shade(c, -0.2f) moves the
  // colour a fifth of the way to black.
  Rgba target = amount > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
  return mix(c, target, amount > 0 ? amount : -amount);
}
inline float luminance(Rgba c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace assetgen
