// A frame that redraws only the boxes that changed over the kept layer, with small scaled pictures
// stretched once, shows pixel for pixel what drawing the whole stage and stretching every picture
// as it is drawn shows: at the content's own size, scaled down as in a small window, scaled up, and
// letter-boxed, in RGBA and in a window's own pixel format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/backend/backend.hpp"
#include "engine/core/app.hpp"
#include "engine/display/damage.hpp"
#include "engine/display/display.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/stage.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/canvas_pair.hpp"
#include "support/test_app.hpp"
#include "support/window_frames.hpp"

namespace {

using testing_support::CanvasPair;

// A board screen: an opaque background, a frame, a grid of pieces, a HUD over it; gone with it.
struct BoardStage {
  eng::App& app;
  std::shared_ptr<eng::Group> root;
  std::shared_ptr<eng::Group> board;
  std::vector<std::shared_ptr<eng::Image>> pieces;
  std::shared_ptr<eng::Text> score;
  std::shared_ptr<eng::Rect> clockBar;
  std::shared_ptr<eng::RoundedRect> plate;

  explicit BoardStage(eng::App& app) : app(app), root(app.display().newGroup(&app.stage().scenes())) {
    eng::Display& d = app.display();
    eng::Group& layer = *root;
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
  ~BoardStage() { root->removeSelf(); }

  struct Step {
    const char* what;
    std::function<void(int frame)> change;
  };
  // What moves on a board, four frames of each.
  std::vector<Step> steps() {
    return {
        {"a piece falls", [this](int f) { pieces[7]->y += 9.3f * static_cast<float>(f); }},
        {"a column falls", [this](int f) { for (int r = 0; r < 5; ++r) pieces[r * 5 + 2]->y += 4.7f; }},
        {"a piece spins away", [this](int f) { pieces[12]->rotation += 17, pieces[12]->setScale(1 - 0.08f * static_cast<float>(f)); }},
        {"a piece fades", [this](int f) { pieces[3]->alpha = 1 - 0.2f * static_cast<float>(f); }},
        {"a piece is tinted", [this](int f) { pieces[4]->setFillColor({255, static_cast<std::uint8_t>(60 * f), 90, 200}); }},
        {"a piece falls in from above the screen", [this](int f) { pieces[0]->y = -380.0f + 61.3f * static_cast<float>(f); }},
        {"a piece slides out on the right", [this](int f) { pieces[14]->x = 600.0f + 37.7f * static_cast<float>(f); }},
        {"a piece grows", [this](int f) { pieces[18]->setScale(1 + 0.13f * static_cast<float>(f)); }},
        {"the score counts", [this](int f) { score->setText("Score " + std::to_string(1000 * f)); }},
        {"the clock bar shrinks", [this](int f) { clockBar->setWidth(600 - 7.5f * static_cast<float>(f)); }},
        {"the plate changes", [this](int f) { plate->setFillColor({20, 30, static_cast<std::uint8_t>(60 + 20 * f), 200}); }},
        {"two pieces trade places in depth", [this](int f) {
           pieces[1]->x += 40, pieces[1]->toFront();
           if (f % 2) pieces[0]->toFront();
         }},
        {"a piece goes and another comes", [this](int f) {
           if (f == 1) pieces[20]->removeSelf();
           if (f == 2) board->insert(pieces[20]);
         }},
        {"a piece is mirrored", [this](int f) { pieces[9]->xScale = f % 2 ? -1.0f : 1.0f; }},
        {"the board zooms", [this](int f) { board->setScale(1 - 0.01f * static_cast<float>(f)); }},
        {"the board leaves the screen", [this](int f) { board->x -= 200; }},
        {"the background colour changes", [this](int f) { app.stage().clearColor = {static_cast<std::uint8_t>(10 * f), 0, 0, 255}; }},
        {"nothing changes", [](int) {}},
    };
  }
};

struct PartialRedrawTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir)};
  testing_support::WindowScaling scaling;
};

TEST_F(PartialRedrawTest, EveryChangedFrameEqualsTheWholeFrameAtEverySize) {
  // In RGBA and in the format a window shows; letter-boxed with bars on the left and right (640 x
  // 800, 640 x 1000, a full screen), above and below (431 x 691), or only one pixel wide (576 x 921).
  const Uint32 window = SDL_PIXELFORMAT_RGB888;
  struct Size {
    int w, h;
    Uint32 format;
  };
  for (Size size : std::vector<Size>{{800, 1280, 0}, {500, 800, 0}, {1000, 1600, 0}, {640, 800, 0}, {431, 691, window},
                                     {640, 1000, window}, {576, 921, window}, {1920, 1080, window}}) {
    app.stage().clearColor = {0, 0, 0, 255};
    BoardStage stage(app);
    CanvasPair pair(app, size.w, size.h, size.format);
    ASSERT_TRUE(pair.ok());
    ASSERT_EQ(pair.drawAndCompare(app), -1) << pair.name();
    for (const BoardStage::Step& step : stage.steps())
      for (int f = 1; f <= 4; ++f) {
        step.change(f);
        int row = pair.drawAndCompare(app);
        ASSERT_EQ(row, -1) << pair.name() << ": " << step.what << ", frame " << f << ", first differing row " << row;
      }
    // Most of these frames changed a small part of the screen and were not drawn whole.
    EXPECT_GT(pair.partialFrames, 20) << pair.name();
  }
}

// SDL's software renderer would put a rotated copy off its place by the bars' width times the scale.
TEST_F(PartialRedrawTest, ARotatedShapeLandsOnItsBoxInALetterBoxedOutput) {
  auto square = app.display().newRoundedRect(&app.stage().scenes(), 400, 640, 100, 100, 0);
  square->setFillColor({255, 0, 0, 255});
  square->rotation = 90;
  for (auto [w, h] : std::vector<std::pair<int, int>>{{800, 1280}, {640, 800}, {431, 691}, {1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto canvas = testing_support::wholeFrameCanvas(app, w, h);
    canvas->renderer().draw(app.stage().root(), app.stage().clearColor);
    SDL_Surface* s = canvas->surface();
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (static_cast<const std::uint8_t*>(s->pixels)[y * s->pitch + x * 4] > 128)
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // Where the content area's centre lies on the output, the square half its size either side.
    const float scale = std::min(w / 800.0f, h / 1280.0f);
    const float cx = w / 2.0f, cy = h / 2.0f, half = 50 * scale;
    EXPECT_NEAR(x0, cx - half, 2.5);
    EXPECT_NEAR(x1 + 1, cx + half, 2.5);
    EXPECT_NEAR(y0, cy - half, 2.5);
    EXPECT_NEAR(y1 + 1, cy + half, 2.5);
  }
  square->removeSelf();
}

// A shot of a letter-boxed output shows the bars, and the content between them.
TEST_F(PartialRedrawTest, TheLastFrameIsReadWholeBarsAndAll) {
  auto red = app.display().newRect(&app.stage().scenes(), 400, 640, 800, 1280);
  red->setFillColor({255, 0, 0, 255});
  app.stage().clearColor = {30, 60, 90, 255};
  for (auto [w, h] : std::vector<std::pair<int, int>>{{640, 800}, {431, 691}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto canvas = testing_support::wholeFrameCanvas(app, w, h);
    canvas->renderer().draw(app.stage().root(), app.stage().clearColor);
    std::vector<std::uint8_t> px;
    int pw = 0, ph = 0;
    ASSERT_TRUE(canvas->renderer().readPixels(px, pw, ph));
    ASSERT_EQ(pw, w);
    ASSERT_EQ(ph, h);
    auto at = [&](int x, int y) { return std::vector<int>(px.begin() + (y * w + x) * 4, px.begin() + (y * w + x) * 4 + 4); };
    EXPECT_EQ(at(0, 0), (std::vector<int>{30, 60, 90, 255}));
    EXPECT_EQ(at(w - 1, h - 1), (std::vector<int>{30, 60, 90, 255}));
    EXPECT_EQ(at(w / 2, h / 2), (std::vector<int>{255, 0, 0, 255}));
  }
  red->removeSelf();
  app.stage().clearColor = {0, 0, 0, 255};
}

TEST_F(PartialRedrawTest, AFallingPieceRedrawsABoxAroundItNotTheScreen) {
  BoardStage stage(app);
  auto& pieces = stage.pieces;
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

namespace {

// The game's own window (SDL's offscreen driver in the tests), drawn as the game draws it: every
// frame it shows, bars and all, in its own pixel format, equals the stage drawn whole; its bars are
// drawn by the first frame after a resize, and later frames send only what they drew.
struct WindowFramesTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Window)};
};

TEST_F(WindowFramesTest, EveryFrameTheWindowShowsEqualsTheWholeFrameAtEverySize) {
  testing_support::WindowFrames window(app);
  if (!window.ok()) GTEST_SKIP() << "no window drawn in software here";
  // The offscreen driver's first window, two letter-boxed ones and a full screen's size, one after
  // another: each resize leaves the last size's picture behind.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{431, 691}, {640, 1000}, {1920, 1080}, {576, 921}, {500, 800}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    window.resize(w, h);
    window.frames = window.partialFrames = 0;
    app.stage().clearColor = {30, 60, 90, 255};  // the bars show it
    BoardStage stage(app);
    auto drawAndCompare = [&](const std::string& what) {
      int row = window.drawAndCompare();
      ASSERT_EQ(row, -1) << what << ": first differing row " << row;
      eng::Renderer& r = *app.renderer();
      if (!r.lastFramePartial()) return;
      // What a partial frame sends to the screen lies inside the content area: the bars stand.
      SDL_Rect content{};
      SDL_RenderGetViewport(r.sdl(), &content);
      float scale = r.scale();
      for (const SDL_Rect& box : r.changedPixels()) {
        EXPECT_GE(box.x, static_cast<int>(content.x * scale)) << what;
        EXPECT_GE(box.y, static_cast<int>(content.y * scale)) << what;
        EXPECT_LE(box.x + box.w, static_cast<int>(std::ceil((content.x + 1 + content.w) * scale))) << what;
        EXPECT_LE(box.y + box.h, static_cast<int>(std::ceil((content.y + 1 + content.h) * scale))) << what;
      }
    };
    drawAndCompare("the first frame");
    for (const BoardStage::Step& step : stage.steps())
      for (int f = 1; f <= 4; ++f) {
        step.change(f);
        drawAndCompare(std::string(step.what) + ", frame " + std::to_string(f));
        if (HasFatalFailure()) return;
      }
    EXPECT_GT(window.partialFrames, window.frames / 2);
  }
}

// A screen of its own background and a panel that covers most of it.
struct PanelScene : eng::Scene {
  PanelScene(eng::App& app, std::string background) : eng::Scene(app), background(std::move(background)) {}
  void create(const eng::SceneParams&) override {
    app().display().newImageRect(&view(), background, 800, 1280)->setPosition(400, 640);
    panel = app().display().newRect(&view(), 400, 640, 760, 1200);
    panel->setFillColor({40, 80, 160, 140});
  }
  std::string background;
  std::shared_ptr<eng::Rect> panel;
};

// The kept layer is as large as the content area: it goes as a screen change begins, before the new
// screen's pictures are decoded; the frames of a cross-fade, which keep nothing (both screens change
// in every one), hold none beside the two screens' pictures; a settled screen takes one again.
// Every frame still equals the stage drawn whole.
TEST_F(WindowFramesTest, ACrossFadeHoldsNoKeptLayerAndASettledScreenTakesOneAgain) {
  testing_support::WindowFrames window(app);
  if (!window.ok()) GTEST_SKIP() << "no window drawn in software here";
  window.resize(500, 800);
  auto& scenes = app.scenes();
  scenes.registerScene("from", [](eng::App& a) {
    return std::make_unique<PanelScene>(a, "assets/themes/material/tinymenu_background.png");
  });
  scenes.registerScene("to", [](eng::App& a) {
    return std::make_unique<PanelScene>(a, "assets/themes/material/qplay_background.png");
  });
  eng::Renderer& renderer = *app.renderer();
  auto frame = [&](const std::string& what) {
    app.step();
    ASSERT_EQ(window.drawAndCompare(), -1) << what;
  };
  // A change over most of the screen, on an unchanged background: drawn whole over a kept layer of
  // the background.
  auto settle = [&](const std::string& key) {
    frame(key + " shows");
    static_cast<PanelScene*>(scenes.current())->panel->setFillColor({200, 80, 40, 140});
    frame(key + "'s panel changes");
    EXPECT_GT(renderer.keptLayerBytes(), 0u) << key;
  };
  scenes.gotoScene("from");
  settle("from");
  if (HasFatalFailure()) return;
  scenes.gotoScene("to", {"crossFade", 200, eng::SceneParams::object()});
  app.step();
  EXPECT_EQ(renderer.keptLayerBytes(), 0u) << "let go as the change begins";
  for (int f = 0; f < 4; ++f) {
    frame("cross-fade, frame " + std::to_string(f));
    if (HasFatalFailure()) return;
    EXPECT_TRUE(scenes.busy()) << f;
    EXPECT_EQ(renderer.keptLayerBytes(), 0u) << "cross-fade, frame " << f;
  }
  app.advanceMs(300);
  settle("to");
}

}  // namespace
