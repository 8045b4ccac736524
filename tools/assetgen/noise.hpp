#pragma once
// Deterministic randomness for textures and sounds: the same seed draws the same picture on
// every build, so the generated files never change unless their painter does.

#include <cstdint>

namespace assetgen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint64_t next() {
    // splitmix64
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float uniform() { return float(next() >> 40) / float(1 << 24); }  // [0, 1)
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
  float signedUnit() { return uniform() * 2.f - 1.f; }

 private:
  uint64_t state_;
};

// Smooth value noise in [0, 1] on an integer lattice, and its sum over octaves.
float valueNoise(float x, float y, uint32_t seed);
float fractalNoise(float x, float y, int octaves, uint32_t seed, float falloff = 0.5f);

}  // namespace assetgen
