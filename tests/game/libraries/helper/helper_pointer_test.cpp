#include "tests/game/libraries/helper/helper_test_support.hpp"

namespace {

using helpertest::HelperDevice;

constexpr const char* kPerks = "virarivi.perks";

class HelperPointerTest : public ::testing::Test {
 protected:
  HelperPointerTest() {
    // The perks screen's nav button, its name heading, and two captions that overlap.
    device.addHost(kPerks, {{2, {38, 1148, 95, 95}},
                            {3, {300, 40, 200, 50}},
                            {6, {100, 400, 300, 40}},
                            {7, {300, 420, 300, 40}}});
    device.addHost("virarivi.virariviplaytype");  // points none of its records at anything
    device.show(kPerks);
  }
  lintrel::HelperPointer& pointer() { return device.pointer(); }
  eng::Group* layer() { return pointer().theHelperWrapperGroup.get(); }
  int framesShown() {
    int n = 0;
    if (!layer()) return 0;
    for (auto& c : layer()->children())
      if (c->name == "helper pointer frame" && c->visible) ++n;
    return n;
  }
  // The finger on the pointer's centre, moving in small steps so that it never outruns the pointer,
  // and lifting.
  void press() {
    fingerX_ = pointer().theHelperGroup->x, fingerY_ = pointer().theHelperGroup->y;
    device.app().touch().began(fingerX_, fingerY_);
    device.step();
  }
  void moveTo(float x, float y) {
    constexpr int kSteps = 20;
    for (int i = 1; i <= kSteps; ++i) {
      float t = static_cast<float>(i) / kSteps;
      device.app().touch().moved(fingerX_ + (x - fingerX_) * t, fingerY_ + (y - fingerY_) * t);
      device.step();
    }
    fingerX_ = x, fingerY_ = y;
  }
  void lift() {
    device.app().touch().ended(fingerX_, fingerY_);
    device.step();
  }
  float fingerX_ = 0, fingerY_ = 0;
  HelperDevice device;
};

TEST_F(HelperPointerTest, OpensInTheMiddleWithItsCaptionAndABlinkingBorder) {
  pointer().showHelper();
  ASSERT_NE(layer(), nullptr);
  EXPECT_TRUE(pointer().isHelperActive);
  EXPECT_TRUE(layer()->onStage());
  EXPECT_EQ(layer()->parent(), &device.app().stage().front());
  EXPECT_EQ(pointer().theHelperGroup->x, 400);
  EXPECT_EQ(pointer().theHelperGroup->y, 640);
  EXPECT_TRUE(device.driver().hasText("Drag Me!"));
  auto* border = HelperDevice::findNamed(*pointer().theHelperGroup, "helper pointer border");
  ASSERT_NE(border, nullptr);
  device.wait(700);
  EXPECT_LT(border->alpha, 1.0f);
}

TEST_F(HelperPointerTest, APressAndReleaseRemovesTheCaptionOpensNothingAndClosesThePointer) {
  pointer().showHelper();
  press();
  EXPECT_FALSE(device.driver().hasText("Drag Me!"));
  lift();
  EXPECT_EQ(layer(), nullptr);
  EXPECT_FALSE(pointer().isHelperActive);
  device.step();
  EXPECT_FALSE(device.calloutShows());
}

TEST_F(HelperPointerTest, DraggingFramesATargetAndReleasingOffItStillOpensItsCallout) {
  pointer().showHelper();
  press();
  moveTo(400, 60);
  EXPECT_EQ(pointer().currentHelperTarget, device.helper().record(kPerks, 3));
  EXPECT_EQ(framesShown(), 1);
  auto* frame = device.record(kPerks, 3).highlight.lock().get();
  ASSERT_NE(frame, nullptr);
  auto b = frame->contentBounds();
  EXPECT_EQ(b.xMin, 285);
  EXPECT_EQ(b.yMin, 25);
  EXPECT_EQ(static_cast<eng::RoundedRect*>(frame)->stroke, (eng::Color{0, 255, 0, 255}));
  // The pointer keeps its offset to the finger.
  EXPECT_EQ(pointer().theHelperGroup->x, 400);
  EXPECT_EQ(pointer().theHelperGroup->y, 60);

  moveTo(400, 250);  // off the heading, into empty space
  EXPECT_EQ(framesShown(), 0);
  EXPECT_EQ(pointer().currentHelperTarget, device.helper().record(kPerks, 3));
  lift();
  EXPECT_EQ(layer(), nullptr);
  device.step();
  ASSERT_TRUE(device.calloutShows());
  EXPECT_TRUE(device.driver().hasText("Profile Name"));
}

TEST_F(HelperPointerTest, OverlappingTargetsBothFrameAndTheHigherRecordIsChosen) {
  pointer().showHelper();
  press();
  moveTo(350, 430);
  EXPECT_EQ(framesShown(), 2);
  EXPECT_EQ(pointer().currentHelperTarget, device.helper().record(kPerks, 7));
  lift();
  device.step();
  EXPECT_TRUE(device.driver().hasText(device.record(kPerks, 7).title));
  // The pointer's callout is modal: the screen beneath takes no touches.
  EXPECT_EQ(device.app().stage().overlay().children().front()->name, "modal blocker");
}

TEST_F(HelperPointerTest, ASecondPointerStartsWithNothingChosenAndNoFrames) {
  pointer().showHelper();
  press();
  moveTo(400, 60);
  pointer().showHelper();  // opened again while one is up: still one pointer
  EXPECT_EQ(device.app().stage().front().numChildren(), 1u);
  EXPECT_EQ(pointer().currentHelperTarget, nullptr);
  EXPECT_EQ(framesShown(), 0);
  EXPECT_TRUE(device.record(kPerks, 3).highlight.expired());
  lift();  // the old finger lifts over the old place: nothing there now
  press();
  lift();
  device.step();
  EXPECT_FALSE(device.calloutShows());
}

TEST_F(HelperPointerTest, AScreenWithoutTargetsOnlyClosesThePointer) {
  device.show("virarivi.virariviplaytype");
  pointer().showHelper();
  press();
  moveTo(200, 200);
  moveTo(600, 1000);
  lift();
  device.step();
  EXPECT_EQ(layer(), nullptr);
  EXPECT_FALSE(device.calloutShows());
}

TEST_F(HelperPointerTest, ATargetThatLeftTheStageIsPassedOver) {
  pointer().showHelper();
  press();
  moveTo(400, 60);
  device.host().elements[3]->removeSelf();
  device.host().elements.erase(3);
  moveTo(400, 65);  // still over the place the heading stood
  EXPECT_EQ(framesShown(), 0);
  // Chosen before it went: the callout has nothing to stand beside, and nothing breaks.
  lift();
  device.step();
  EXPECT_FALSE(device.calloutShows());
}

TEST_F(HelperPointerTest, TheCalloutsCloseClosesAPointerThatIsUp) {
  device.helper().openCallout(device.record(kPerks, 2));
  device.step();
  pointer().showHelper();
  ASSERT_NE(device.closeButton(), nullptr);
  device.tapCentre(*device.closeButton());
  EXPECT_EQ(layer(), nullptr);
  EXPECT_FALSE(pointer().isHelperActive);
}

}  // namespace
