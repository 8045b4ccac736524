// What the renderer keeps between frames: textures shared by equal texts and shapes, text rendered
// at the output's pixel scale, pictures sized from their headers and let go when no longer drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/font_book.hpp"
#include "engine/display/picture_header.hpp"
#include "engine/display/picture_library.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/stage.hpp"
#include "support/test_app.hpp"

namespace {

struct RendererCacheTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  eng::Display& d = app.display();
  eng::Group& layer = app.stage().scenes();

  void SetUp() override { ASSERT_NE(app.renderer(), nullptr); }
  void draw(int frames = 1) {
    for (int i = 0; i < frames; ++i) app.renderer()->draw(app.stage().root(), app.stage().clearColor);
  }
};

TEST_F(RendererCacheTest, EqualTextsAndShapesShareOneTextureWhateverTheirColour) {
  auto a = d.newText(&layer, "Share Score", 200, 200, eng::FontFace::System, 30);
  auto b = d.newText(&layer, "Share Score", 600, 900, eng::FontFace::System, 30);
  b->setFillColor({255, 0, 0, 255});
  auto c1 = d.newRoundedRect(&layer, 200, 400, 120, 60, 12);
  auto c2 = d.newRoundedRect(&layer, 500, 400, 120, 60, 12);
  draw();
  EXPECT_EQ(app.renderer()->cachedTextures(), 2u);
  b->setText("Continue");
  c2->setStrokeWidth(3);
  draw();
  EXPECT_EQ(app.renderer()->cachedTextures(), 4u);
  // Textures nobody draws any more go after a while.
  a->removeSelf(), c1->removeSelf();
  draw(121);
  EXPECT_EQ(app.renderer()->cachedTextures(), 2u);
}

// A window twice the content size draws text with glyphs of twice the size, not a stretched copy:
// the picture matches text of twice the size drawn pixel for pixel.
TEST_F(RendererCacheTest, TextIsRasterisedAtTheOutputScale) {
  auto shoot = [&](int scale, float fontSize, std::vector<std::uint8_t>& px) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 400 * scale, 200 * scale, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderSetLogicalSize(sdl, 400, 200);
    eng::Group root;
    root.isStageRoot = true;
    eng::Text text(d.fonts(), "Lintrel 1,000", eng::FontFace::System, fontSize);
    auto shared = std::shared_ptr<eng::Text>(&text, [](eng::Text*) {});
    root.insert(shared);
    text.x = 200.0f, text.y = 100.0f;
    {
      eng::Renderer r(sdl, d.fonts(), app.log(), [&](const std::string& p) { return app.assetPath(p); });
      r.draw(root, {0, 0, 0, 255});
      EXPECT_FLOAT_EQ(r.scale(), static_cast<float>(scale));
      int w = 0, h = 0;
      ASSERT_TRUE(r.readPixels(px, w, h));
    }
    root.clear();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  };
  std::vector<std::uint8_t> scaled, reference;
  shoot(2, 30, scaled);
  // The reference: a 1:1 output of twice the content size, with text of twice the size.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 400, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    eng::Group root;
    root.isStageRoot = true;
    auto text = std::make_shared<eng::Text>(d.fonts(), "Lintrel 1,000", eng::FontFace::System, 60.0f);
    text->x = 400, text->y = 200;
    root.insert(text);
    eng::Renderer r(sdl, d.fonts(), app.log(), [&](const std::string& p) { return app.assetPath(p); });
    r.draw(root, {0, 0, 0, 255});
    int w = 0, h = 0;
    ASSERT_TRUE(r.readPixels(reference, w, h));
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
  ASSERT_EQ(scaled.size(), reference.size());
  // Sharpness: the share of grey edge pixels among the lit ones. A stretched copy of small glyphs
  // has edges twice as wide as glyphs drawn at the size.
  auto edges = [](const std::vector<std::uint8_t>& px, long& lit) {
    long grey = 0;
    lit = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
      lit += px[i] > 16;
      grey += px[i] > 16 && px[i] < 240;
    }
    return static_cast<double>(grey) / static_cast<double>(std::max(lit, 1L));
  };
  long litScaled = 0, litReference = 0;
  double scaledEdges = edges(scaled, litScaled), referenceEdges = edges(reference, litReference);
  EXPECT_GT(litReference, 2000);
  EXPECT_NEAR(static_cast<double>(litScaled), static_cast<double>(litReference), litReference * 0.1);
  EXPECT_LT(scaledEdges, referenceEdges * 1.15) << scaledEdges << " against " << referenceEdges;
}

TEST_F(RendererCacheTest, PictureSizesComeFromTheirHeaders) {
  // Each header agrees with the decoded picture.
  for (const char* path : {"assets/themes/material/static_background.png", "assets/game/piece_1.png",
                           "assets/themes/skyscrapers/backgrounds/earth1.jpg"}) {
    SDL_Surface* decoded = eng::loadPicture(app.assetPath(path));
    ASSERT_NE(decoded, nullptr) << path;
    auto size = eng::pictureSizeFromHeader(app.assetPath(path));
    ASSERT_TRUE(size) << path;
    EXPECT_EQ(size->x, decoded->w) << path;
    EXPECT_EQ(size->y, decoded->h) << path;
    EXPECT_EQ(d.imageSize(path).x, size->x);
    SDL_FreeSurface(decoded);
  }
  // Only the header is read: a picture cut short after it still tells its size.
  std::ifstream in(app.assetPath("assets/themes/material/static_background.png"), std::ios::binary);
  std::vector<char> head(64);
  in.read(head.data(), head.size());
  std::ofstream(dir.file("cut.png"), std::ios::binary).write(head.data(), head.size());
  auto cut = eng::pictureSizeFromHeader(dir.file("cut.png"));
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->x, 800);
  for (const char* bad : {"", "\x89PNG\r\n\x1a\n", "\xff\xd8\xff\xe0", "GIF89a..........................."}) {
    std::ofstream(dir.file("bad.png"), std::ios::binary) << bad;
    EXPECT_FALSE(eng::pictureSizeFromHeader(dir.file("bad.png"))) << bad;
  }
}

TEST_F(RendererCacheTest, ALargePictureNoLongerDrawnIsLetGoAndComesBackWhenDrawnAgain) {
  auto background = d.newImageRect(&layer, "assets/themes/material/static_background.png", 800, 1280);
  background->setPosition(400, 640);
  auto piece = d.newImageRect(&layer, "assets/game/piece_1.png", 128, 128);
  draw();
  EXPECT_EQ(app.renderer()->cachedPictures(), 2u);
  background->removeSelf();
  draw(eng::Renderer::kLargePictureFrames);
  EXPECT_EQ(app.renderer()->cachedPictures(), 2u);  // a moment's absence keeps it
  draw(2);
  EXPECT_EQ(app.renderer()->cachedPictures(), 1u);  // the small piece stays
  layer.insert(background);
  draw();
  EXPECT_EQ(app.renderer()->cachedPictures(), 2u);
}

// A window being resized passes through many scales; only the current one's textures are kept.
TEST_F(RendererCacheTest, ANewScaleDropsTheTexturesOfTheOldOne) {
  d.newText(&layer, "Challenge Modes", 400, 200, eng::FontFace::System, 30);
  draw();
  EXPECT_EQ(app.renderer()->cachedTextures(), 1u);
  for (float scale : {0.9f, 0.8f, 0.7f}) {
    SDL_RenderSetScale(app.renderer()->sdl(), scale, scale);
    draw();
    EXPECT_FLOAT_EQ(app.renderer()->scale(), scale);
    EXPECT_EQ(app.renderer()->cachedTextures(), 1u) << scale;
  }
}

}  // namespace

// A board redraws a few times a second when little moves; what the screen before it showed must not
// wait for thirty such frames, but what a still screen shows stays however long nothing is drawn.
TEST(RendererIdleClockTest, WhatNoLongerShowsGoesAfterAWhileOnTheGamesClockWhateverTheFrameCount) {
  struct Case {
    const char* what;
    bool removed;
    std::vector<std::int64_t> drawsAtMs;  // after the first frame, which shows everything
    std::size_t pictures, textures;
  };
  const Case cases[] = {
      {"gone, three frames over a second", true, {400, 1100}, 1, 2},
      {"gone, twenty frames within a second", true, std::vector<std::int64_t>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300,
                                                                            330, 360, 390, 420, 450, 480, 510, 540, 570},
       3, 4},
      {"gone, one frame after a long still spell", true, {10000}, 3, 4},
      {"gone, two frames after a long still spell: its text goes at the next sweep", true, {10000, 10030}, 1, 2},
      {"still shown, a frame after a long still spell", false, {10000}, 3, 4},
      {"gone, frames over two seconds: its text goes too", true, {1000, 2100}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
    ASSERT_NE(app.renderer(), nullptr);
    eng::Display& d = app.display();
    eng::Group& layer = app.stage().scenes();
    auto screen = d.newGroup(&layer);
    d.newImageRect(screen.get(), "assets/themes/material/static_background.png", 800, 1280)->setPosition(400, 640);
    d.newImageRect(screen.get(), "assets/themes/material/blue2_button.png", 400, 200)->setPosition(400, 300);
    d.newText(screen.get(), "Challenge Modes", 400, 200, eng::FontFace::System, 30);
    d.newImageRect(&layer, "assets/game/piece_1.png", 128, 128)->setPosition(400, 1000);
    const std::int64_t start = 5000;
    app.renderer()->draw(app.stage().root(), app.stage().clearColor, start);
    ASSERT_EQ(app.renderer()->cachedPictures(), 3u);
    if (c.removed) screen->removeSelf();
    for (std::int64_t at : c.drawsAtMs) app.renderer()->draw(app.stage().root(), app.stage().clearColor, start + at);
    EXPECT_EQ(app.renderer()->cachedPictures(), c.pictures);
    EXPECT_EQ(app.renderer()->cachedTextures(), c.textures);
  }
}
