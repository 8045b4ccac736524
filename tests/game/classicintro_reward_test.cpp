// The tutorial's one reward, and leaving it at any moment.
#include "tests/game/tutorial_test_support.hpp"

namespace {

using tutorialtest::TutorialDevice;

// In milliseconds from the start of the tutorial. The script is back on the career home by 73600,
// so this leaves room to spare.
constexpr std::int64_t kPastTheEnd = 80000;

// The device counts events over both runs. Each complete run logs "Tutorial Complete" and, when
// the countdown takes the player home, "Tutorial Skipped" too, which makes 2 of each, while the 20
// caps and their sound come once.
TEST(ClassicIntroReward, TheFirstCompleteRunPaysOnceAndLaterRunsNever) {
  TutorialDevice device;
  const long long start = device.lib().getZynCapsBalance();
  device.startTutorial();
  device.at(kPastTheEnd);
  ASSERT_EQ(device.scenes().currentKey(), lintrel::scenes::careerHome);
  EXPECT_TRUE(device.seenIntro());
  EXPECT_EQ(device.lib().getZynCapsBalance(), start + 20);
  EXPECT_EQ(device.capsSounds(), 1);

  device.startTutorial();
  EXPECT_EQ(device.intro().boardKinds(), tutorialtest::kindsOf(lintrel::tutorial::S_introDeal));
  // The time is counted from the latest startTutorial, so the second run is also played to its
  // end.
  device.at(kPastTheEnd);
  EXPECT_EQ(device.scenes().currentKey(), lintrel::scenes::careerHome);
  EXPECT_EQ(device.lib().getZynCapsBalance(), start + 20);
  EXPECT_EQ(device.capsSounds(), 1);
  EXPECT_EQ(device.countEvents("Tutorial Complete"), 2);
  EXPECT_EQ(device.countEvents("Tutorial Skipped"), 2);
}

TEST(ClassicIntroReward, SeenOnAnEarlierRunOfTheAppPaysNothing) {
  TutorialDevice device;
  // The seen flag is stored before the tutorial starts, so this first run on the device already
  // counts as a repeat and the balance stays at 55.
  device.writeGlobals({{lintrel::globals::seenIntro, true}, {lintrel::globals::zynCapBalance, 55}});
  device.startTutorial();
  device.at(kPastTheEnd);
  EXPECT_EQ(device.lib().getZynCapsBalance(), 55);
  EXPECT_EQ(device.capsSounds(), 0);
  EXPECT_EQ(device.countEvents("Tutorial Complete"), 1);
}

TEST(ClassicIntroReward, FinishDuringTheCountdownPaysNothingMore) {
  TutorialDevice device;
  const long long start = device.lib().getZynCapsBalance();
  device.startTutorial();
  // The countdown runs from about 64500 to 73500, so at 67000 the end step has already paid the 20
  // caps.
  device.at(67000);
  device.press(device.intro().finishButton());
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), lintrel::scenes::careerHome);
  // Waits past the moment the countdown would have gone home by itself. A single "Tutorial
  // Skipped" shows that Finish stopped it.
  device.wait(20000);
  EXPECT_EQ(device.lib().getZynCapsBalance(), start + 20);
  EXPECT_EQ(device.countEvents("Tutorial Skipped"), 1);
}

// "Finish" at moments across the demonstration: home at once, nothing paid, nothing later.
TEST(ClassicIntroReward, FinishBeforeTheEndPaysNothingAndNothingFollows) {
  // These fall at the very start, as the welcome fades, around the trade, as the lines clear, and
  // just before the end step, which comes between 64450 and 64550.
  for (std::int64_t t : {0, 4500, 33600, 48050, 64400}) {
    SCOPED_TRACE(t);
    TutorialDevice device;
    const long long start = device.lib().getZynCapsBalance();
    device.startTutorial();
    device.at(t);
    // The owner is taken while the tutorial is still the current scene, so that its timers can be
    // counted after it has been left.
    auto owner = device.intro().owner();
    device.press(device.intro().finishButton());
    device.settle();
    EXPECT_EQ(device.scenes().currentKey(), lintrel::scenes::careerHome);
    EXPECT_EQ(device.countEvents("Tutorial Skipped"), 1);
    EXPECT_EQ(device.app().timers().pendingFor(owner), 0u);

    device.scenes().gotoScene("elsewhere");  // nothing may pull the player back later
    device.settle();
    device.wait(kPastTheEnd);
    EXPECT_EQ(device.scenes().currentKey(), "elsewhere");
    EXPECT_FALSE(device.seenIntro());
    EXPECT_EQ(device.lib().getZynCapsBalance(), start);
    EXPECT_EQ(device.capsSounds(), 0);
    EXPECT_EQ(device.countEvents("Tutorial Complete"), 0);
  }
}

// Where the back key (the main menu) or a drawer entry takes the player mid-way.
TEST(ClassicIntroReward, LeavingForAnotherScreenStopsTheScript) {
  for (const char* elsewhere : {"menu", "scores"}) {
    SCOPED_TRACE(elsewhere);
    TutorialDevice device;
    device.startTutorial();
    device.at(50000);
    device.scenes().gotoScene(elsewhere);
    device.settle();
    // Read back from the scenes, so the later check compares with where the player really landed
    // and not with the key asked for.
    const std::string left = device.scenes().currentKey();
    EXPECT_NE(left, "classicintro");
    device.wait(kPastTheEnd);
    EXPECT_EQ(device.scenes().currentKey(), left);
    EXPECT_FALSE(device.seenIntro());
    EXPECT_EQ(device.capsSounds(), 0);
    // Leaving by another way than Finish or the countdown logs neither event.
    EXPECT_EQ(device.countEvents("Tutorial Skipped"), 0);
    EXPECT_EQ(device.countEvents("Tutorial Complete"), 0);
  }
}

TEST(ClassicIntroReward, ASecondVisitStartsFromTheFirstState) {
  TutorialDevice device;
  device.startTutorial();
  // By now the refill has changed the board, so finding the first deal again on the next visit
  // proves a reset.
  device.at(59500);
  device.press(device.intro().finishButton());
  device.settle();
  device.startTutorial();
  auto& intro = device.intro();
  EXPECT_FALSE(intro.stopped());
  EXPECT_EQ(intro.boardKinds(), tutorialtest::kindsOf(lintrel::tutorial::S_introDeal));
  EXPECT_EQ(intro.boardGroup()->alpha, 0.f);
  EXPECT_EQ(intro.frontCircles(), 0u);
  // The line already holds its first text while it is still invisible.
  EXPECT_EQ(intro.countdownLine()->text(), "Returning to Career menu in 9 seconds.");
  EXPECT_EQ(intro.countdownLine()->alpha, 0.f);
  for (auto set : {lintrel::ClassicIntroScene::ArrowSet::NorthSouth, lintrel::ClassicIntroScene::ArrowSet::AllEight}) {
    EXPECT_TRUE(intro.arrowSet(set)->visible);
    EXPECT_EQ(intro.arrowSet(set)->alpha, 0.f);
  }
  device.at(5300);
  EXPECT_NEAR(intro.boardGroup()->alpha, 1.f, 0.01f);
}

TEST(ClassicIntroReward, TheDrawersTutorialEntryOnTheTutorialRunsNoSecondScript) {
  TutorialDevice device;
  device.startTutorial();
  device.at(10000);
  // Keeps the scene's address, to show that going to the scene already on screen neither rebuilds
  // nor restarts it.
  auto* first = &device.intro();
  device.scenes().gotoScene("classicintro");
  device.settle();
  EXPECT_EQ(&device.intro(), first);
  device.at(kPastTheEnd);
  // A second script running beside the first would log its own completion and raise the event
  // count to 2.
  EXPECT_EQ(device.capsSounds(), 1);
  EXPECT_EQ(device.countEvents("Tutorial Complete"), 1);
}

}  // namespace
