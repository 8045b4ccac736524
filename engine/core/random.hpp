#pragma once
#include <cstdint>
#include <vector>

namespace eng {

// The project's own generator (xoshiro256** seeded through splitmix64). The sequence for a seed is
// the same on every build and platform: no std:: distributions are involved, which both players of
// a match rely on when they deal from one seed.
class Random {
 public:
  explicit Random(double initialSeed = 0) { seed(initialSeed); }
  void seed(double seed);
  double seedValue() const { return seed_; }

  std::uint64_t next();
  // A whole number from lo to hi, both included (lo <= hi).
  std::int64_t range(std::int64_t lo, std::int64_t hi);
  // 1 to n, as the game's rules count.
  std::int64_t upTo(std::int64_t n) { return range(1, n); }
  // In [0, 1).
  double unit();
  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(range(0, static_cast<std::int64_t>(items.size()) - 1))];
  }

 private:
  std::uint64_t s_[4]{};
  double seed_ = 0;
};

}  // namespace eng
