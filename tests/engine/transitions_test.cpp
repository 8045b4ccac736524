/*
 * Runs tweens and blinks on one rectangle inside an app and checks where they leave it. Each test
 * gets its own fixture, starts a transition under an owner number, moves the app on with advanceMs
 * and reads the rectangle back. Values read in mid-movement get a tolerance or a bound, end values
 * an exact target.
 */
#include <gtest/gtest.h>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "support/test_app.hpp"

namespace {

struct TransitionsTest : ::testing::Test {
  testing_support::TempDir dir;
  // The order of these members matters: app is built from dir and rect from app, and they are
  // destroyed in reverse.
  eng::App app{testing_support::testConfig(dir)};
  std::shared_ptr<eng::Rect> rect = app.display().newRect(nullptr, 100, 100, 50, 20);
};

TEST_F(TransitionsTest, MovesToTheTargetAfterTheDelayAndCompletesOnce) {
  int done = 0;
  eng::Tween t;
  t.x = 300, t.alpha = 0, t.time = 300, t.delay = 200;
  t.onComplete = [&](eng::DisplayObject&) { ++done; };
  app.transitions().to(1, rect, t);
  app.advanceMs(190);
  EXPECT_FLOAT_EQ(rect->x, 100);
  app.advanceMs(160);  // halfway through the movement, linear
  // 350 ms in all less the 200 ms delay is 150 of 300, so x is near 100 + 200 / 2.
  EXPECT_NEAR(rect->x, 200, 15);
  app.advanceMs(400);
  EXPECT_FLOAT_EQ(rect->x, 300);
  EXPECT_FLOAT_EQ(rect->alpha, 0);
  EXPECT_EQ(done, 1);
}

TEST_F(TransitionsTest, WidthGrowsFromAFixedLeftEdge) {
  // With the anchor at 0, x is the left edge, so width 200 spans 100 to 300.
  rect->setAnchor(0, 0.5f);
  eng::Tween t;
  t.width = 200, t.time = 100;
  app.transitions().to(1, rect, t);
  app.advanceMs(200);
  EXPECT_FLOAT_EQ(rect->contentBounds().xMin, 100);
  EXPECT_FLOAT_EQ(rect->contentBounds().xMax, 300);
}

TEST_F(TransitionsTest, CancellingTheOwnerStopsWithoutCompletion) {
  bool done = false;
  eng::Tween t;
  t.y = 500, t.time = 300, t.onComplete = [&](eng::DisplayObject&) { done = true; };
  app.transitions().to(9, rect, t);
  app.advanceMs(100);
  app.cancelOwner(9);
  float y = rect->y;
  app.advanceMs(500);
  EXPECT_FLOAT_EQ(rect->y, y);
  EXPECT_FALSE(done);
}

TEST_F(TransitionsTest, BlinkGoesOutAndBackEachPeriodUntilCancelled) {
  auto id = app.transitions().blink(1, rect, 1000);
  app.advanceMs(500);
  EXPECT_LT(rect->alpha, 0.1f);
  // 967 ms in all, just short of the full period.
  app.advanceMs(467);
  EXPECT_GT(rect->alpha, 0.9f);
  app.transitions().cancel(id);
  EXPECT_EQ(app.transitions().active(), 0u);
}

TEST_F(TransitionsTest, EasingCurvesStartAndEndInPlace) {
  for (auto e : {eng::Easing::Linear, eng::Easing::InQuad, eng::Easing::OutQuad, eng::Easing::InExpo,
                 eng::Easing::OutExpo}) {
    EXPECT_NEAR(eng::ease(e, 0), 0, 1e-3);
    EXPECT_NEAR(eng::ease(e, 1), 1, 1e-3);
  }
  EXPECT_LT(eng::ease(eng::Easing::InQuad, 0.5f), 0.5f);
  EXPECT_GT(eng::ease(eng::Easing::OutExpo, 0.5f), 0.9f);
}

}  // namespace
