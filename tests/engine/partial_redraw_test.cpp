// A frame that redraws only the boxes that changed over the kept layer, with small scaled pictures
// stretched once, shows pixel for pixel what drawing the whole stage and stretching every picture
// as it is drawn shows: at the content's own size, scaled down as in a small window, scaled up, and
// letter-boxed.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/damage.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "support/canvas_pair.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::CanvasPair;

struct PartialRedrawTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir)};
  eng::Display& d = app.display();
  eng::Group& layer = app.stage().scenes();
  testing_support::WindowScaling scaling;

  std::shared_ptr<eng::Group> board;
  std::vector<std::shared_ptr<eng::Image>> pieces;
  std::shared_ptr<eng::Text> score;
  std::shared_ptr<eng::Rect> clockBar;
  std::shared_ptr<eng::RoundedRect> plate;

  // A board screen: an opaque background, a frame, a grid of pieces, a HUD over it.
  void buildBoard() {
    d.newImageRect(&layer, "assets/themes/material/static_background.png", 800, 1280)->setPosition(400, 640);
    plate = d.newRoundedRect(&layer, 400, 120, 700, 140, 24);
    plate->setFillColor({20, 30, 60, 200});
    plate->setStrokeColor({255, 255, 255, 255});
    plate->setStrokeWidth(3);
    board = d.newGroup(&layer);
    board->setPosition(80, 300);
    for (int i = 0; i < 25; ++i) {
      auto p = d.newImageRect(board.get(), "assets/game/piece_" + std::to_string(1 + i % 5) + ".png", 128, 128);
      p->setPosition(64.0f + 128.0f * static_cast<float>(i % 5), 64.0f + 128.0f * static_cast<float>(i / 5));
      pieces.push_back(p);
    }
    score = d.newText(&layer, "Score 0", 400, 110, eng::FontFace::System, 34);
    clockBar = d.newRect(&layer, 60, 1100, 600, 20);
    clockBar->setAnchor(0, 0.5f);
    clockBar->setFillColor({250, 200, 40, 255});
    clockBar->strokeWidth = 2, clockBar->stroke = {0, 0, 0, 180};
    auto line = d.newLine(&layer, 100, 1200, 700, 1190);
    line->strokeWidth = 3;
  }
};

TEST_F(PartialRedrawTest, EveryChangedFrameEqualsTheWholeFrameAtEverySize) {
  buildBoard();
  using Change = std::function<void(int frame)>;
  struct Step {
    const char* what;
    Change change;
  };
  const std::vector<Step> steps = {
      {"a piece falls", [&](int f) { pieces[7]->y += 9.3f * static_cast<float>(f); }},
      {"a column falls", [&](int f) { for (int r = 0; r < 5; ++r) pieces[r * 5 + 2]->y += 4.7f; }},
      {"a piece spins away", [&](int f) { pieces[12]->rotation += 17, pieces[12]->setScale(1 - 0.08f * static_cast<float>(f)); }},
      {"a piece fades", [&](int f) { pieces[3]->alpha = 1 - 0.2f * static_cast<float>(f); }},
      {"a piece is tinted", [&](int f) { pieces[4]->setFillColor({255, static_cast<std::uint8_t>(60 * f), 90, 200}); }},
      {"a piece falls in from above the screen", [&](int f) { pieces[0]->y = -380.0f + 61.3f * static_cast<float>(f); }},
      {"a piece slides out on the right", [&](int f) { pieces[14]->x = 600.0f + 37.7f * static_cast<float>(f); }},
      {"a piece grows", [&](int f) { pieces[18]->setScale(1 + 0.13f * static_cast<float>(f)); }},
      {"the score counts", [&](int f) { score->setText("Score " + std::to_string(1000 * f)); }},
      {"the clock bar shrinks", [&](int f) { clockBar->setWidth(600 - 7.5f * static_cast<float>(f)); }},
      {"the plate changes", [&](int f) { plate->setFillColor({20, 30, static_cast<std::uint8_t>(60 + 20 * f), 200}); }},
      {"two pieces trade places in depth", [&](int f) {
         pieces[1]->x += 40, pieces[1]->toFront();
         if (f % 2) pieces[0]->toFront();
       }},
      {"a piece goes and another comes", [&](int f) {
         if (f == 1) pieces[20]->removeSelf();
         if (f == 2) board->insert(pieces[20]);
       }},
      {"a piece is mirrored", [&](int f) { pieces[9]->xScale = f % 2 ? -1.0f : 1.0f; }},
      {"the board zooms", [&](int f) { board->setScale(1 - 0.01f * static_cast<float>(f)); }},
      {"the board leaves the screen", [&](int f) { board->x -= 200; }},
      {"the background colour changes", [&](int f) { app.stage().clearColor = {static_cast<std::uint8_t>(10 * f), 0, 0, 255}; }},
      {"nothing changes", [&](int) {}},
  };
  // The last is letter-boxed, with bars left and right.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{800, 1280}, {500, 800}, {1000, 1600}, {640, 800}}) {
    CanvasPair pair(app, w, h);
    ASSERT_TRUE(pair.ok());
    ASSERT_EQ(pair.drawAndCompare(app), -1) << pair.name();
    for (const Step& step : steps)
      for (int f = 1; f <= 4; ++f) {
        step.change(f);
        int row = pair.drawAndCompare(app);
        ASSERT_EQ(row, -1) << pair.name() << ": " << step.what << ", frame " << f << ", first differing row " << row;
      }
    // Most of these frames changed a small part of the screen and were not drawn whole (a
    // letter-boxed output is drawn whole).
    if (w * 1280 == h * 800) {
      EXPECT_GT(pair.partialFrames, 20) << pair.name();
    }
  }
}

TEST_F(PartialRedrawTest, AFallingPieceRedrawsABoxAroundItNotTheScreen) {
  buildBoard();
  CanvasPair pair(app, 500, 800);
  ASSERT_TRUE(pair.ok());
  for (int f = 0; f < 3; ++f) {
    pieces[7]->y += 6.4f;
    ASSERT_EQ(pair.drawAndCompare(app), -1);
  }
  ASSERT_TRUE(pair.partial().lastFramePartial());
  long long pixels = 0;
  for (const SDL_Rect& r : pair.partial().changedPixels()) pixels += static_cast<long long>(r.w) * r.h;
  // The piece is 80 x 80 pixels here and moved 4 into the one below it, which is drawn again whole:
  // a scaled picture cut by a clip would be resampled from elsewhere.
  EXPECT_GE(pixels, 80 * 84);
  EXPECT_LE(pixels, 80 * 160);
}

TEST(ChangedRegion, RepeatedCallsInTheSameOrderChangeNothingAndAReorderingOrAMoveChangesTheirBoxes) {
  auto call = [](float x, std::uint64_t serial) {
    eng::DrawCall c;
    c.kind = eng::DrawCall::Kind::Fill;
    c.dst = {x, 0, 10, 10};
    c.textureSerial = serial;
    c.finish(1, 1);
    return c;
  };
  const eng::PixelRect content{0, 0, 800, 1280};
  std::vector<eng::DrawCall> a{call(0, 1), call(100, 2), call(200, 3)};
  EXPECT_TRUE(eng::changedRegion(a, a, content).empty());
  std::vector<eng::DrawCall> swapped{call(100, 2), call(0, 1), call(200, 3)};
  auto rects = eng::changedRegion(a, swapped, content);
  eng::mergeRects(rects, 12);
  // The one found out of order is drawn again where it was and where it is: the same box here.
  ASSERT_EQ(rects.size(), 1u);
  // Fills reach three pixels past their box.
  EXPECT_EQ(rects[0], (eng::PixelRect{0, 0, 13, 13}));
  std::vector<eng::DrawCall> moved{call(0, 1), call(150, 2), call(200, 3)};
  rects = eng::changedRegion(a, moved, content);
  eng::mergeRects(rects, 12);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0], (eng::PixelRect{147, 0, 163, 13}));
  EXPECT_EQ(rects[1], (eng::PixelRect{97, 0, 113, 13}));
}

}  // namespace

namespace {

// A clip is given in whole content units; below one pixel per unit every pixel box has one that
// covers it exactly, above it the smallest that covers it.
TEST(ChangedRegion, ClipsOfWholeUnitsCoverTheirPixelBoxes) {
  for (float scale : {0.625f, 0.39f, 1.0f, 1.25f, 2.0f}) {
    for (int x0 = 0; x0 < 40; x0 += 3)
      for (int w = 1; w < 30; w += 4) {
        eng::PixelRect box{x0, 2 * x0, x0 + w, 2 * x0 + w + 1};
        SDL_Rect units = eng::unitsCovering(box, scale, scale);
        eng::PixelRect covered = eng::clipPixels(units, scale, scale);
        ASSERT_TRUE(covered.contains(box)) << scale << " " << x0 << " " << w;
        if (scale <= 1) {
          EXPECT_EQ(covered, box) << scale << " " << x0 << " " << w;
        }
        EXPECT_LT(covered.area(), box.area() + 4 * scale * (box.x1 - box.x0 + box.y1 - box.y0 + 2)) << scale;
      }
  }
}

}  // namespace
