/*
 * Checks where a callout box stands on a content area of 800 x 1280. The work has two steps:
 * placeCallout sets a 600 x 400 box below or above a target, and fitCallout takes that result,
 * gives the box its content's height and moves it back onto the screen. Tables pin the exact
 * limits of both steps, and a sweep over many targets checks that the two together never leave the
 * area.
 */
#include "game/libraries/helper/callout_placement.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace lintrel {
// The operator has to live in the namespace of Box, where argument-dependent lookup finds it when
// GoogleTest prints a failed comparison.
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
}
}  // namespace lintrel

namespace {

using lintrel::Box;

struct PlaceCase {
  const char* what;
  Box target;
  float left, top;
  bool above;
};

TEST(CalloutPlacement, PlacesThe600By400BoxBesideItsTarget) {
  // A target whose right edge is under 200 gets a box starting 10 px left of it; otherwise the box
  // ends 10 px right of the target. The left edge is then held within 15 to 185. The top is 60 px
  // under the target, or 460 px over its top edge once its bottom passes 840.
  const PlaceCase cases[] = {
      {"top left corner", {0, 0, 100, 100}, 15, 160, false},
      {"top right corner", {690, 10, 100, 100}, 185, 170, false},
      {"bottom left corner", {0, 1180, 100, 100}, 15, 720, true},
      {"bottom right corner", {700, 1180, 100, 100}, 185, 720, true},
      {"left edge", {0, 600, 50, 50}, 15, 710, false},
      {"right edge", {750, 600, 50, 50}, 185, 710, false},
      {"right edge at 200: right-aligned, then pushed to 15", {100, 500, 100, 40}, 15, 600, false},
      {"right edge at 199: 10 px left of the left edge", {100, 500, 99, 40}, 90, 600, false},
      {"left edge 25: at most 15 becomes 15", {25, 300, 10, 10}, 15, 370, false},
      {"left edge 26: 16 stays", {26, 300, 10, 10}, 16, 370, false},
      {"left-aligned box reaching 785 from the right", {196, 300, 1, 1}, 185, 361, false},
      {"right-aligned box reaching 785", {700, 300, 80, 80}, 185, 440, false},
      {"bottom edge at 840 stays below", {300, 800, 100, 40}, 15, 900, false},
      {"bottom edge at 841 goes above", {300, 801, 100, 40}, 15, 341, true},
      {"large target, upper part", {50, 50, 700, 700}, 160, 810, false},
      {"target as large as the screen", {0, 0, 800, 1280}, 185, -460, true},
      {"tiny target in the middle", {400, 640, 1, 1}, 15, 701, false},
      {"tiny target near the top left", {30, 30, 2, 2}, 20, 92, false},
  };
  for (const PlaceCase& c : cases) {
    lintrel::CalloutPlacement p = lintrel::placeCallout(c.target);
    EXPECT_EQ(p.box, (Box{c.left, c.top, 600, 400})) << c.what;
    EXPECT_EQ(p.above, c.above) << c.what;
  }
}

struct FitCase {
  const char* what;
  Box target;
  float contentHeight;
  Box expected;
};

TEST(CalloutPlacement, FitsTheBoxToItsContentAndKeepsItOnTheScreen) {
  // The height is the content plus 60. Above a target the bottom edge is what stays: 801 - 60 -
  // 260 = 481. A box below that grows too far slides up, 1280 - 460 = 820, and no box is taller
  // than 1280.
  const FitCase cases[] = {
      {"below: the top stays", {690, 10, 100, 100}, 110, {185, 170, 600, 170}},
      {"above: the bottom keeps 60 px over the target", {300, 801, 100, 40}, 200, {15, 481, 600, 260}},
      {"above and taller than 400: moves up", {300, 801, 100, 40}, 400, {15, 281, 600, 460}},
      {"below and grown past the bottom edge", {300, 800, 100, 40}, 400, {15, 820, 600, 460}},
      {"above a target as large as the screen", {0, 0, 800, 1280}, 200, {185, 0, 600, 260}},
      {"above a tall target reaching near the top", {100, 100, 600, 1000}, 150, {110, 0, 600, 210}},
      {"bottom right corner", {700, 1180, 100, 100}, 140, {185, 920, 600, 200}},
      {"content taller than the screen", {0, 0, 100, 100}, 1500, {15, 0, 600, 1280}},
  };
  for (const FitCase& c : cases) {
    Box fitted = lintrel::fitCallout(lintrel::placeCallout(c.target), c.target, c.contentHeight);
    EXPECT_EQ(fitted, c.expected) << c.what;
  }
}

TEST(CalloutPlacement, ACalloutAlwaysLiesWhollyOnTheContentArea) {
  // The sweep starts outside the top left corner, and many of its targets reach past the right or
  // bottom edge, so targets partly off the screen are covered too.
  for (float top = -20; top <= 1300; top += 37) {
    for (float left = -20; left <= 820; left += 41) {
      for (float size : {1.0f, 60.0f, 240.0f, 700.0f}) {
        for (float content : {40.0f, 160.0f, 340.0f, 700.0f}) {
          Box target{left, top, size, size};
          Box b = lintrel::fitCallout(lintrel::placeCallout(target), target, content);
          // The sides keep a margin of 15 px, while the top and bottom may touch the edges of the
          // area.
          ASSERT_TRUE(b.left >= 15 && b.right() <= 785 && b.top >= 0 && b.bottom() <= 1280)
              << "target " << target << " content " << content << " -> " << b;
        }
      }
    }
  }
}

TEST(CalloutPlacement, TheFrameStands15PxOutsideTheTarget) {
  // Moving each side out by 15 shifts the corner from 50 to 35 and adds 30 to each length, 140 to
  // 170.
  EXPECT_EQ(lintrel::targetFrameBox({50, 50, 140, 140}), (Box{35, 35, 170, 170}));
}

}  // namespace
