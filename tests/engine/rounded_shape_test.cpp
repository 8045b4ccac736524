// Rounded boxes are painted row by row, copying the rows between the corners that are alike: every
// pixel must still be the one the shape's own formula gives.
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/rounded_shape.hpp"

namespace {

TEST(RoundedShapeTest, EveryPixelIsTheFormulasWhateverRowsAreCopied) {
  const eng::Color panel{10, 18, 30, 200}, edge{23, 181, 148, 160};
  struct Case {
    const char* what;
    eng::RoundedShape shape;
  };
  const Case cases[] = {
      {"a tall panel with a thin stroke", {475, 600, 16.25f, 1.25f, true, panel, edge}},
      {"a stroke as wide as the radius", {120, 300, 8, 8, true, panel, edge}},
      {"a stroke a pixel narrower than the radius", {120, 300, 8, 7, true, panel, edge}},
      {"a stroke only", {200, 90, 20, 3, false, panel, edge}},
      {"a circle", {64, 64, 32, 0, true, panel, edge}},
      {"a pill lying down", {300, 40, 20, 0, true, panel, edge}},
      {"square corners", {50, 80, 0, 0, true, panel, edge}},
      {"a radius under a pixel", {50, 80, 0.6f, 0, true, panel, edge}},
      {"an odd height and a fractional radius", {77, 151, 12.4f, 2.6f, true, panel, edge}},
      {"one pixel", {1, 1, 0.5f, 0, true, panel, edge}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int pitch = c.shape.w * 4 + 8;
    std::vector<std::uint8_t> painted(static_cast<std::size_t>(pitch) * c.shape.h, 0xAB);
    eng::paintRounded(c.shape, painted.data(), pitch);
    int wrong = 0;
    for (int y = 0; y < c.shape.h; ++y)
      for (int x = 0; x < c.shape.w; ++x) {
        std::uint8_t expected[4];
        eng::paintRoundedPixel(c.shape, x, y, expected);
        const std::uint8_t* got = painted.data() + y * pitch + x * 4;
        for (int k = 0; k < 4; ++k) wrong += got[k] != expected[k];
      }
    EXPECT_EQ(wrong, 0);
    // Nothing is painted past a row's end.
    for (int y = 0; y < c.shape.h; ++y) EXPECT_EQ(painted[y * pitch + c.shape.w * 4], 0xAB);
  }
}

}  // namespace
