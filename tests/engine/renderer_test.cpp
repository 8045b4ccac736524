/*
 * Draws shapes and text through a headless app and checks the colours that come out. Each test
 * puts objects on the stage's scene group, calls render() to draw one frame and copy it into a
 * shared buffer, then samples that buffer. Sampling is valid only after render(), which also sets
 * the width used for indexing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/stage.hpp"
#include "support/test_app.hpp"

namespace {

struct Pixel {
  int r, g, b;
};

struct RendererTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;

  void SetUp() override { ASSERT_NE(app.renderer(), nullptr) << "the headless renderer must open"; }
  // Four bytes per pixel, rows packed without padding; the fourth byte is dropped. Coordinates are
  // not checked against the buffer.
  Pixel at(int x, int y) {
    auto* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    return {p[0], p[1], p[2]};
  }
  void render() {
    ASSERT_TRUE(app.draw());
    ASSERT_TRUE(app.renderer()->readPixels(px, w, h));
    ASSERT_EQ(w, 800);
    ASSERT_EQ(h, 1280);
  }
};

TEST_F(RendererTest, DrawsRectsWithAnchorsAlphaAndGroupOffsets) {
  auto& d = app.display();
  auto red = d.newRect(&app.stage().scenes(), 100, 100, 100, 100);
  red->setFillColor({255, 0, 0, 255});
  auto g = d.newGroup(&app.stage().scenes());
  g->x = 400, g->y = 600;
  auto blue = d.newRect(g.get(), 0, 0, 50, 50);
  blue->setAnchor(0, 0);
  blue->setFillColor({0, 0, 255, 255});
  auto half = d.newRect(&app.stage().scenes(), 700, 1200, 40, 40);
  half->setFillColor({255, 255, 255, 255});
  half->alpha = 0.5f;
  render();
  EXPECT_EQ(at(100, 100).r, 255);
  // The box is 100 wide and centred on 100, so it covers 50 to 150.
  EXPECT_EQ(at(49, 100).r, 0);   // just outside the centred box
  EXPECT_EQ(at(425, 625).b, 255);  // top-left anchor inside the group
  EXPECT_EQ(at(395, 595).b, 0);
  EXPECT_NEAR(at(700, 1200).g, 128, 2);
}

TEST_F(RendererTest, TextDrawsInItsColour) {
  eng::TextOptions o;
  o.text = "MMMM", o.x = 400, o.y = 300, o.fontSize = 60, o.color = {0, 255, 0, 255};
  auto t = app.display().newText(&app.stage().scenes(), o);
  render();
  eng::Bounds b = t->contentBounds();
  int green = 0;
  // Counts strongly green pixels within the text's bounds; the threshold leaves out faint glyph
  // edges.
  for (int y = static_cast<int>(b.yMin); y < static_cast<int>(b.yMax); ++y)
    for (int x = static_cast<int>(b.xMin); x < static_cast<int>(b.xMax); ++x) green += at(x, y).g > 200;
  EXPECT_GT(green, 200);
}

}  // namespace
