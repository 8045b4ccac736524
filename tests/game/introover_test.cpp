// The older tutorial-end screen: its two ways on.
#include "game/introover.hpp"
#include "game/libraries/virariviui/nav_layout.hpp"
#include "tests/game/tutorial_test_support.hpp"

namespace {

using tutorialtest::TutorialDevice;

// The cast is unchecked, so this may be called only while "introover" is the current screen.
lintrel::IntroOverScene& introOver(TutorialDevice& device) {
  return static_cast<lintrel::IntroOverScene&>(*device.scenes().current());
}

TEST(IntroOver, TheButtonsSitOnTheLowerBoxesWithTheirLabels) {
  TutorialDevice device;
  device.show("introover");
  EXPECT_TRUE(device.driver().hasText("Tutorial"));
  EXPECT_TRUE(device.driver().hasText(lintrel::IntroOverScene::S_introOverPrompt));
  auto* replay = introOver(device).replayButton();
  auto* profile = introOver(device).newProfileButton();
  EXPECT_EQ(replay->label(), "Replay Intro");
  EXPECT_EQ(profile->label(), "New Profile");
  // A button's position is its centre while the box constants give a corner, so half a box is
  // taken off. For a box of 200 px a button at x 300 belongs to a box starting at 200.
  EXPECT_NEAR(replay->x - lintrel::S_boxSize / 2, lintrel::S_box3X, 0.01f);
  EXPECT_NEAR(replay->y - lintrel::S_boxSize / 2, lintrel::S_box3Y, 0.01f);
  EXPECT_NEAR(profile->x - lintrel::S_boxSize / 2, lintrel::S_box4X, 0.01f);
  EXPECT_NEAR(profile->y - lintrel::S_boxSize / 2, lintrel::S_box4Y, 0.01f);
  EXPECT_EQ(device.analyticsEvents().size(), 0u);
}

TEST(IntroOver, NewProfileOpensTheNewProfileScreen) {
  TutorialDevice device;
  device.show("introover");
  device.press(introOver(device).newProfileButton());
  auto seen = device.watchChange(lintrel::scenes::newProfile);
  EXPECT_TRUE(seen.arrived);
  EXPECT_EQ(device.clicks(), 1);
}

TEST(IntroOver, ReplayIntroPlaysTheTutorialFromItsStartEveryTime) {
  TutorialDevice device;
  // The second round matters most: the first left the tutorial halfway, and the replay must still
  // begin with the opening deal.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    device.show("introover");
    device.press(introOver(device).replayButton());
    ASSERT_TRUE(device.watchChange("classicintro").arrived);
    auto& intro = device.intro();
    EXPECT_EQ(intro.boardKinds(), tutorialtest::kindsOf(lintrel::tutorial::S_introDeal));
    // On arrival the board is already dealt but invisible. It must have faded in fully by 6000 ms,
    // which a tutorial resumed from the middle would not show.
    EXPECT_EQ(intro.boardGroup()->alpha, 0.f);
    device.wait(6000);
    EXPECT_NEAR(intro.boardGroup()->alpha, 1.f, 0.01f);
    device.wait(30000);  // halfway through, the player goes back to the end screen
  }
  // One event for each replay, so the count also shows that the second visit started the tutorial
  // again.
  EXPECT_EQ(device.countEvents("Animated Tutorial"), 2);
}

}  // namespace
