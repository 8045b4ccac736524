// The pictures of screens: a purged screen's pictures (all but small ones) are let go at once, not after the idle
// frames, unless something on the stage still shows them; in a window a screen being entered has its
// pictures decoded ahead, once the screen it replaces is out of sight; headless nothing is decoded
// ahead.
#include <gtest/gtest.h>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/renderer.hpp"
#include "engine/display/stage.hpp"
#include "engine/scene/scene_manager.hpp"
#include "support/test_app.hpp"

namespace {

constexpr const char* kBackground = "assets/themes/material/static_background.png";
constexpr const char* kPiece = "assets/game/piece_1.png";

struct PictureScene : eng::Scene {
  PictureScene(eng::App& app, std::string path) : eng::Scene(app), path(std::move(path)) {}
  void create(const eng::SceneParams&) override {
    app().display().newImageRect(&view(), path, 800, 1280)->setPosition(400, 640);
    app().display().newImageRect(&view(), kPiece, 128, 128)->setPosition(400, 640);
    if (hidden) app().display().newImageRect(&view(), hidden, 10, 10)->visible = false;
  }
  // A screen that takes its pictures down as soon as it is on: they are asked for, never drawn.
  void didEnter(const eng::SceneParams&) override {
    if (bare) view().visible = false;
  }
  bool bare = false;
  std::string path;
  const char* hidden = nullptr;
};

struct ScreenPicturesTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};

  void SetUp() override {
    ASSERT_NE(app.renderer(), nullptr);
    app.scenes().registerScene("pictures", [](eng::App& a) { return std::make_unique<PictureScene>(a, kBackground); });
    app.scenes().registerScene("plain", [](eng::App& a) { return std::make_unique<eng::Scene>(a); });
    app.scenes().registerScene("bare", [](eng::App& a) {
      auto s = std::make_unique<PictureScene>(a, kBackground);
      s->bare = true;
      return s;
    });
    app.scenes().registerScene("hidden", [](eng::App& a) {
      auto s = std::make_unique<PictureScene>(a, "assets/themes/skyscrapers/backgrounds/earth1.jpg");
      s->hidden = "assets/themes/material/blankmenu_background.png";
      return s;
    });
  }
  void frame() {
    app.step();
    app.draw();
  }
};

TEST_F(ScreenPicturesTest, APurgedScenesLargePicturesGoAtOnceAndSmallOnesStay) {
  struct Case {
    bool alsoOnStage;
    std::size_t picturesLeft;
  };
  for (Case c : {Case{false, 1u}, Case{true, 2u}}) {
    SCOPED_TRACE(c.alsoOnStage ? "also shown by the stage" : "only its own");
    std::shared_ptr<eng::Image> keeper;
    if (c.alsoOnStage) keeper = app.display().newImageRect(&app.stage().back(), kBackground, 10, 10);
    app.scenes().gotoScene("pictures");
    frame();
    ASSERT_EQ(app.renderer()->cachedPictures(), 2u);
    app.scenes().gotoScene("plain");
    frame();
    app.scenes().purgeScene("pictures");
    EXPECT_EQ(app.renderer()->cachedPictures(), c.picturesLeft);
    if (keeper) keeper->removeSelf();
    for (std::uint64_t i = 0; i <= eng::Renderer::kLargePictureFrames + 1; ++i) frame();
  }
}

TEST_F(ScreenPicturesTest, AHeadlessRunDecodesNoPictureUntilAFrameIsDrawn) {
  eng::SceneChange fade;
  fade.effect = "fade", fade.time = 400;
  app.scenes().gotoScene("hidden", fade);
  for (int i = 0; i < 30; ++i) {
    app.step();
    ASSERT_EQ(app.renderer()->picturesBeingPrepared(), 0u);
    ASSERT_EQ(app.renderer()->cachedPictures(), 0u);
  }
  app.draw();  // as a shot draws
  EXPECT_EQ(app.renderer()->cachedPictures(), 2u);
}

// In a window, pictures are decoded ahead of the frame that first draws them.
struct DecodingAheadTest : ScreenPicturesTest {
  void SetUp() override {
    ScreenPicturesTest::SetUp();
    app.renderer()->setDecodeAhead(true);
  }
};

TEST_F(DecodingAheadTest, AnEnteredScreensPicturesAreDecodedOnceTheLeavingOnesHaveGone) {
  app.scenes().gotoScene("pictures");
  frame();
  ASSERT_EQ(app.renderer()->cachedPictures(), 2u);
  eng::SceneChange fade;
  fade.effect = "fade", fade.time = 400;
  app.scenes().gotoScene("hidden", fade);
  // The old background while it fades out, then the new one: never both. The piece, small and on
  // both screens, stays; two of the new screen's three pictures show.
  bool prepared = false;
  for (int i = 0; i < 20; ++i) {
    frame();
    std::size_t held = app.renderer()->cachedPictures() + app.renderer()->picturesBeingPrepared();
    ASSERT_LE(held, 2u) << "frame " << i;
    prepared = prepared || app.renderer()->picturesBeingPrepared() > 0;
  }
  EXPECT_TRUE(prepared);
  EXPECT_EQ(app.renderer()->cachedPictures(), 2u);
  EXPECT_EQ(app.renderer()->picturesBeingPrepared(), 0u);
}

TEST_F(DecodingAheadTest, AScreenEnteredAtOnceHasItsPicturesDecodedAsItIsBuilt) {
  app.scenes().gotoScene("hidden");
  app.step();
  EXPECT_EQ(app.renderer()->picturesBeingPrepared(), 2u);  // the hidden one is not decoded
  EXPECT_EQ(app.renderer()->cachedPictures(), 0u);
  frame();
  EXPECT_EQ(app.renderer()->cachedPictures(), 2u);
  EXPECT_EQ(app.renderer()->picturesBeingPrepared(), 0u);
}

TEST_F(DecodingAheadTest, PicturesPreparedButNeverDrawnAreNotKeptForEver) {
  app.scenes().gotoScene("bare");
  for (int i = 0; i < 15; ++i) frame();
  EXPECT_EQ(app.renderer()->picturesBeingPrepared(), 2u);
  EXPECT_EQ(app.renderer()->cachedPictures(), 0u);
  for (std::uint64_t i = 0; i <= eng::Renderer::kLargePictureFrames * 3 + 1; ++i) frame();
  EXPECT_EQ(app.renderer()->picturesBeingPrepared(), 0u);
  EXPECT_EQ(app.renderer()->cachedPictures(), 0u);
}

}  // namespace
