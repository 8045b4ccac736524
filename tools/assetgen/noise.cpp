/*
 * Hashes the lattice corners round a point and blends them smoothly; fractalNoise sums ever finer
 * layers of that, with no stored state.
 */
#include "noise.hpp"

#include <cmath>

namespace assetgen {

namespace {

float lattice(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

// Slope is zero at 0 and 1, so neighbouring cells join without a crease.
float fade(float t) { return t * t * t * (t * (t * 6.f - 15.f) + 10.f); }

}  // namespace

float valueNoise(float x, float y, uint32_t seed) {
  // Floor keeps fractions in range below zero: -0.25 gives cell -1, fraction 0.75.
  float fx = std::floor(x), fy = std::floor(y);
  int32_t ix = int32_t(fx), iy = int32_t(fy);
  float tx = fade(x - fx), ty = fade(y - fy);
  float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float fractalNoise(float x, float y, int octaves, uint32_t seed, float falloff) {
  float sum = 0, amp = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += valueNoise(x, y, seed + uint32_t(i) * 101u) * amp;
    norm += amp;
    amp *= falloff;
    x = x * 2.03f + 17.1f;
    y = y * 2.03f - 9.7f;
  }
  // Three octaves at falloff 0.5 divide by 1.75; octaves must be at least 1.
  return sum / norm;
}

}  // namespace assetgen
