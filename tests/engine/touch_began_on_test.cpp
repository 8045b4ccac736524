// A touch acts only on the control it began on: a finger that lands elsewhere and slides onto a
// button never presses it, whichever way the first object let the touch go.
#include <gtest/gtest.h>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/widget/button.hpp"
#include "support/test_app.hpp"

namespace {

// Holds one button in a corner, at 66, 61, and counts its releases. The tests start their touches
// far from it, at 400, 600.
struct TouchBegunOnTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir)};
  eng::Group& layer = app.stage().scenes();
  int released = 0;
  std::shared_ptr<eng::Button> button;

  void SetUp() override {
    eng::ButtonOptions o;
    o.width = o.height = 80, o.label = "=";
    // The comma expression counts the release and then returns true.
    o.onRelease = [this](eng::ButtonEvent&) { return ++released, true; };
    button = eng::Button::create(app, &layer, o);
    button->x = 66, button->y = 61;
  }
};

TEST_F(TouchBegunOnTest, AFingerSlidOntoAButtonFromElsewhereNeverPressesIt) {
  // Four ways for the touch to be without a holder once it reaches the button: nothing under the
  // finger, an object that refuses it, a focused object that is removed, and one that takes focus
  // and gives it back at once.
  enum class Start { Nothing, Refuses, FocusThenGone, FocusReleased };
  for (Start start : {Start::Nothing, Start::Refuses, Start::FocusThenGone, Start::FocusReleased}) {
    SCOPED_TRACE(static_cast<int>(start));
    std::shared_ptr<eng::Rect> piece;
    if (start != Start::Nothing) {
      piece = app.display().newRect(&layer, 400, 600, 100, 100);
      piece->addTouchListener([&, start](eng::TouchEvent& e) {
        // In the Refuses case even Began is turned down. In the others, only Began is accepted.
        if (e.phase != eng::TouchPhase::Began || start == Start::Refuses) return false;
        app.touch().setFocus(piece.get(), e.id);
        // The touch counts as handled, yet no object has the focus any more.
        if (start == Start::FocusReleased) app.touch().releaseFocus(e.id);
        return true;
      });
    }
    app.touch().began(400, 600);
    if (start == Start::FocusThenGone) piece->removeSelf();  // a piece cleared under the finger
    // Straight onto the button's own position, the point where a fresh touch does press it, as the
    // end of the test shows.
    app.touch().moved(66, 61);
    EXPECT_FALSE(button->pressed());
    app.touch().ended(66, 61);
    EXPECT_EQ(released, 0);
    // Clears the piece so that the next round starts with the button alone. In the FocusThenGone
    // round it was removed earlier.
    if (piece && start != Start::FocusThenGone) piece->removeSelf();
  }
  // The button itself still works.
  app.touch().began(66, 61);
  app.touch().ended(66, 61);
  EXPECT_EQ(released, 1);
}

TEST_F(TouchBegunOnTest, ObjectsTheTouchBeganOnStillFollowItWithoutFocus) {
  std::vector<std::string> seen;
  auto area = app.display().newRect(&layer, 400, 600, 600, 600);
  // The listener never sets focus; accepting Began is enough to go on receiving the touch. All
  // three points lie inside the area.
  area->addTouchListener([&](eng::TouchEvent& e) { return seen.push_back(eng::phaseName(e.phase)), true; });
  app.touch().began(400, 600);
  app.touch().moved(450, 650);
  app.touch().ended(500, 700);
  EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "ended"}));
}

}  // namespace
