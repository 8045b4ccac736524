/*
 * Draws from a seeded generator to check that its output is pinned per seed, stays in an inclusive
 * range, and starts over when reseeded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/random.hpp"

namespace {

std::vector<std::int64_t> draws(double seed) {
  eng::Random r(seed);
  std::vector<std::int64_t> out;
  for (int i = 0; i < 8; ++i) out.push_back(r.range(1, 100));
  return out;
}

// Both players of a match deal from one seed, so these sequences must never change between builds.
TEST(RandomTest, SequencesForASeedArePinned) {
  EXPECT_EQ(draws(12345), (std::vector<std::int64_t>{91, 16, 96, 88, 89, 90, 31, 72}));
  EXPECT_EQ(draws(1767225600.5), (std::vector<std::int64_t>{41, 18, 79, 45, 9, 3, 5, 69}));
}

TEST(RandomTest, RangeStaysInBoundsAndCoversIt) {
  eng::Random r(7);
  std::vector<int> seen(6);
  for (int i = 0; i < 6000; ++i) {
    auto v = r.range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 5);
    ++seen[static_cast<std::size_t>(v)];
  }
  // 6000 draws over six values average 1000 each; a floor of 850 leaves room for chance, and the
  // fixed seed makes the outcome repeatable.
  for (int n : seen) EXPECT_GT(n, 850);
  EXPECT_EQ(r.range(3, 3), 3);
}

TEST(RandomTest, ReseedingRepeatsTheSequence) {
  eng::Random r(99);
  auto a = r.next();
  r.seed(99);
  EXPECT_EQ(r.next(), a);
}

}  // namespace
