#include "engine/core/random.hpp"

#include <bit>
#include <cmath>

namespace eng {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::seed(double seed) {
  seed_ = seed;
  // -0.0 and 0.0 are one seed; the bit pattern of a double is the same on every IEEE platform.
  if (seed == 0) seed = 0;
  std::uint64_t x = std::bit_cast<std::uint64_t>(seed);
  for (auto& s : s_) s = splitmix(x);
}

std::uint64_t Random::next() {
  std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

std::int64_t Random::range(std::int64_t lo, std::int64_t hi) {
  if (hi <= lo) return lo;
  std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
  // Rejecting the lowest 2^64 mod span values keeps every result equally likely.
  if (span == 0) return lo + static_cast<std::int64_t>(next());
  std::uint64_t threshold = (0 - span) % span;
  std::uint64_t v;
  do v = next();
  while (v < threshold);
  return lo + static_cast<std::int64_t>(v % span);
}

double Random::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

}  // namespace eng
