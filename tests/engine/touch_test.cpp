/*
 * Sends raw touches to the app and checks who hears them. A touch is offered from the front object
 * backwards until a listener returns true, and focus ties the later phases to one object. Taps,
 * buttons and modal overlays are tested on top of that routing. Most tests either log what the
 * listeners heard or count calls, then compare with the expected result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "support/test_app.hpp"

namespace {

struct TouchTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir)};
  eng::Group& layer = app.stage().scenes();
  std::vector<std::string> log;

  // Creates an object that logs each phase it hears as "name:phase" and returns consume, which
  // decides whether the touch stops there. Objects made later lie in front of earlier ones, so the
  // tests create "back" first.
  std::shared_ptr<eng::Rect> listener(const std::string& name, float x, float y, bool consume) {
    auto r = app.display().newRect(&layer, x, y, 100, 100);
    r->addTouchListener([this, name, consume](eng::TouchEvent& e) {
      log.push_back(name + ":" + eng::phaseName(e.phase));
      return consume;
    });
    return r;
  }
};

TEST_F(TouchTest, FrontMostListenerGetsItAndAHandledTouchStopsThere) {
  listener("back", 100, 100, true);
  listener("front", 100, 100, true);
  app.touch().began(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"front:began"}));
}

TEST_F(TouchTest, UnhandledTouchPassesToTheObjectBelow) {
  listener("back", 100, 100, true);
  listener("front", 100, 100, false);
  app.touch().began(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"front:began", "back:began"}));
}

TEST_F(TouchTest, HiddenObjectsTakeNoTouchesUnlessHitTestable) {
  auto r = listener("hidden", 100, 100, true);
  r->alpha = 0;
  app.touch().began(100, 100);
  EXPECT_TRUE(log.empty());
  r->hitTestable = true;
  // The log has one entry after two touches, so only the touch made with hitTestable set was
  // heard, although alpha is still 0.
  app.touch().began(100, 100);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TouchTest, FocusReceivesEveryLaterPhaseWhereverTheFingerGoes) {
  auto r = app.display().newRect(&layer, 100, 100, 100, 100);
  std::vector<std::string> seen;
  r->addTouchListener([&](eng::TouchEvent& e) {
    // Focus is taken for this touch's id during Began; the later points at 600 and 700 are far
    // outside the object and reach it only because of that.
    if (e.phase == eng::TouchPhase::Began) app.touch().setFocus(r.get(), e.id);
    // The entry holds the phase, the current x and the starting x, which must stay 100 while the
    // current one moves.
    seen.push_back(std::string(eng::phaseName(e.phase)) + " " + std::to_string(int(e.x)) + " " +
                   std::to_string(int(e.xStart)));
    return true;
  });
  app.touch().began(100, 100);
  app.touch().moved(600, 600);
  app.touch().ended(700, 700);
  EXPECT_EQ(seen, (std::vector<std::string>{"began 100 100", "moved 600 100", "ended 700 100"}));
}

TEST_F(TouchTest, TapFiresOnlyWhenTheFingerStaysPut) {
  auto r = app.display().newRect(&layer, 100, 100, 100, 100);
  int taps = 0;
  r->addTapListener([&](eng::TapEvent&) { return ++taps, true; });
  app.touch().began(100, 100);
  // A drift of 5 still counts as a tap. The second touch moves 80 on each axis before lifting and
  // does not.
  app.touch().ended(105, 100);
  app.touch().began(60, 60);
  app.touch().ended(140, 140);
  EXPECT_EQ(taps, 1);
}

TEST_F(TouchTest, ModalOverlayBlocksTheSceneBelow) {
  struct Empty : eng::Scene {
    using eng::Scene::Scene;
  };
  app.scenes().registerScene("base", [](eng::App& a) { return std::make_unique<Empty>(a); });
  app.scenes().registerScene("modal", [](eng::App& a) { return std::make_unique<Empty>(a); });
  app.scenes().gotoScene("base");
  // Lets the scene change take effect, since the next line uses the current scene's view.
  app.step();
  auto r = app.display().newRect(&app.scenes().current()->view(), 400, 400, 100, 100);
  int hits = 0;
  r->addTouchListener([&](eng::TouchEvent&) { return ++hits, true; });
  eng::OverlayOptions modal;
  modal.isModal = true;
  app.scenes().showOverlay("modal", modal);
  app.step();
  app.touch().began(400, 400);
  EXPECT_EQ(hits, 0);
  // Once the overlay is hidden the same touch arrives, so the zero above was the overlay's doing
  // and not a misplaced object.
  app.scenes().hideOverlay();
  app.step();
  app.touch().began(400, 400);
  EXPECT_EQ(hits, 1);
}

TEST_F(TouchTest, ButtonReleasesOnlyInsideAndNotWhenDisabled) {
  int released = 0;
  eng::ButtonOptions o;
  o.width = 200, o.height = 80, o.label = "Go";
  o.onRelease = [&](eng::ButtonEvent&) { return ++released, true; };
  auto b = eng::Button::create(app, &layer, o);
  b->x = 400, b->y = 400;
  app.touch().began(400, 400);
  EXPECT_TRUE(b->pressed());
  // Lifted 10 away from the centre of an 80-high button, still inside, so this is the one release
  // counted.
  app.touch().ended(400, 410);
  app.touch().began(400, 400);
  app.touch().ended(700, 900);  // slid off before lifting
  // A full press at the centre follows, and a disabled button must ignore it.
  b->setEnabled(false);
  app.touch().began(400, 400);
  app.touch().ended(400, 400);
  EXPECT_EQ(released, 1);
  b->setLabel("Again");
  EXPECT_EQ(b->label(), "Again");
}

}  // namespace

namespace {

TEST_F(TouchTest, TapsDoNotFallThroughAnObjectThatTookTheTouch) {
  auto below = app.display().newRect(&layer, 100, 100, 100, 100);
  int taps = 0;
  below->addTapListener([&](eng::TapEvent&) { return ++taps, true; });
  auto shade = app.display().newRect(&layer, 100, 100, 200, 200);
  // The shade takes touches but has no tap listener. The tap must still not go to the object below
  // that has one.
  shade->addTouchListener([](eng::TouchEvent&) { return true; });
  app.touch().began(100, 100);
  app.touch().ended(100, 100);
  EXPECT_EQ(taps, 0);
  // With the shade gone the same gesture taps the object below, which proves that the shade alone
  // had stopped it.
  shade->removeSelf();
  app.touch().began(100, 100);
  app.touch().ended(100, 100);
  EXPECT_EQ(taps, 1);
}

}  // namespace
