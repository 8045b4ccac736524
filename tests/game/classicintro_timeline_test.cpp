// The tutorial's script, step by step on the frame clock.
#include "tests/game/tutorial_test_support.hpp"

namespace {

using lintrel::ClassicIntroScene;
using tutorialtest::kindsOf;
using tutorialtest::TutorialDevice;

// A missing object gives -1, which no expected alpha equals, so the equality and near checks fail
// without following a null pointer.
float alphaOf(eng::DisplayObject* o) { return o ? o->alpha : -1.f; }

// One run is followed from start to end, so the moments must rise: the clock cannot go back to an
// earlier step. Most moments lie a little before or after a change, not on it, which leaves room
// for frame steps and fades.
TEST(ClassicIntroTimeline, EveryStepAtItsMoment) {
  TutorialDevice device;
  device.startTutorial();
  auto& intro = device.intro();
  EXPECT_EQ(device.countEvents("Animated Tutorial"), 1);
  EXPECT_EQ(intro.boardKinds(), kindsOf(lintrel::tutorial::S_introDeal));
  EXPECT_EQ(intro.boardGroup()->alpha, 0.f);
  EXPECT_EQ(alphaOf(intro.text(ClassicIntroScene::S_welcomeText)), 0.f);
  EXPECT_EQ(intro.finishButton()->alpha, 1.f);

  device.at(150);
  EXPECT_EQ(alphaOf(intro.text(ClassicIntroScene::S_welcomeText)), 0.f);
  device.at(900);
  EXPECT_NEAR(alphaOf(intro.text(ClassicIntroScene::S_welcomeText)), 1.f, 0.01f);
  EXPECT_NEAR(alphaOf(intro.text(ClassicIntroScene::S_howToText)), 1.f, 0.01f);

  device.at(4450);
  EXPECT_NEAR(alphaOf(intro.text(ClassicIntroScene::S_welcomeText)), 0.f, 0.05f);
  // The board has not begun to show while the welcome is fading out; by 5300 it is fully in.
  EXPECT_EQ(intro.boardGroup()->alpha, 0.f);
  device.at(5300);
  EXPECT_NEAR(intro.boardGroup()->alpha, 1.f, 0.01f);
  EXPECT_NEAR(alphaOf(intro.text(ClassicIntroScene::S_moveText)), 1.f, 0.01f);

  // The moves of each kind: the board dims under one highlighted circle while its arrows blink.
  device.at(10800);
  EXPECT_NEAR(intro.boardGroup()->alpha, 0.3f, 0.01f);
  EXPECT_EQ(intro.frontCircles(), 1u);
  EXPECT_EQ(alphaOf(intro.arrowSet(ClassicIntroScene::ArrowSet::NorthSouth)), 0.f);
  // One blink of the arrows is caught twice, bright here and dark a second later.
  device.at(13400);
  EXPECT_GT(alphaOf(intro.arrowSet(ClassicIntroScene::ArrowSet::NorthSouth)), 0.9f);
  device.at(14400);
  EXPECT_LT(alphaOf(intro.arrowSet(ClassicIntroScene::ArrowSet::NorthSouth)), 0.1f);
  device.at(17900);
  EXPECT_EQ(intro.frontCircles(), 1u);
  EXPECT_GT(alphaOf(intro.arrowSet(ClassicIntroScene::ArrowSet::WestEast)), 0.9f);
  device.at(22400);
  EXPECT_GT(alphaOf(intro.arrowSet(ClassicIntroScene::ArrowSet::Diagonal)), 0.9f);
  device.at(27400);
  EXPECT_GT(alphaOf(intro.arrowSet(ClassicIntroScene::ArrowSet::AllEight)), 0.9f);
  EXPECT_EQ(intro.frontCircles(), 1u);
  device.at(30450);
  EXPECT_EQ(intro.frontCircles(), 1u);  // the "4" stays until its set's last fade ends
  device.at(31300);
  EXPECT_EQ(intro.frontCircles(), 0u);
  EXPECT_NEAR(intro.boardGroup()->alpha, 1.f, 0.01f);

  // The trade: two lifted circles change places under the hand.
  device.at(34500);
  EXPECT_EQ(intro.frontCircles(), 2u);
  EXPECT_NEAR(intro.boardGroup()->alpha, 0.3f, 0.01f);
  // Lifting the two circles changes only what is drawn in front. The board keeps its kinds until
  // the trade is made.
  EXPECT_EQ(intro.boardKinds(), kindsOf(lintrel::tutorial::S_introDeal));
  device.at(38500);
  EXPECT_NEAR(intro.tradeHand()->alpha, 1.f, 0.01f);
  // Noted while the hand is fully shown and before it moves. By 40000 it has gone up by one pitch,
  // and y is smaller further up.
  const float handY = intro.tradeHand()->y;
  device.at(40000);
  EXPECT_NEAR(intro.tradeHand()->y, handY - lintrel::tutorial::S_introPitch, 0.5f);
  device.at(41000);
  EXPECT_NEAR(intro.tradeHand()->alpha, 0.f, 0.05f);
  EXPECT_EQ(intro.boardKinds(), kindsOf(lintrel::tutorial::S_introAfterTrade));

  // The two lines: seven circles stand out, then clear and leave their tiles.
  device.at(44000);
  EXPECT_EQ(intro.frontCircles(), 7u);
  device.at(48100);
  EXPECT_EQ(intro.emptyTiles(), 7u);
  // The kinds are indexed by row, then column.
  for (lintrel::tutorial::CellPos p : lintrel::tutorial::S_clearedCells) EXPECT_EQ(intro.boardKinds()[p.r][p.c], "empty");
  // The cells are already empty at 48100, but the circles in front are gone only by now.
  device.at(48700);
  EXPECT_EQ(intro.frontCircles(), 0u);

  // The Unlock Switch: pressed by the script, then the drop and the refill.
  device.at(50700);
  EXPECT_NEAR(alphaOf(intro.unlockSwitch()), 1.f, 0.01f);
  device.at(56700);
  EXPECT_NEAR(alphaOf(intro.switchHand()), 1.f, 0.01f);
  EXPECT_NEAR(alphaOf(intro.pressedSwitch()), 1.f, 0.01f);
  device.at(57700);
  EXPECT_NEAR(alphaOf(intro.pressedSwitch()), 0.f, 0.01f);
  device.at(58500);
  // Caught between the drop and the refill: the 2 has reached (3, 3) and no emptied tile is left,
  // yet row 0 still has a gap at column 2 that the refill closes by 59100.
  EXPECT_EQ(intro.emptyTiles(), 0u);
  EXPECT_EQ(intro.boardKinds()[3][3], "2");
  EXPECT_EQ(intro.boardKinds()[0][2], "empty");
  device.at(59100);
  EXPECT_EQ(intro.boardKinds(), kindsOf(lintrel::tutorial::S_introAfterRefill));

  // The end step and the countdown.
  device.at(64450);
  // This moment and the next lie 50 ms either side of the end step, which in one go hides the
  // board, swaps the texts, logs the completion and starts the countdown.
  EXPECT_TRUE(intro.boardGroup()->visible);
  EXPECT_FALSE(device.seenIntro());
  device.at(64550);
  EXPECT_FALSE(intro.boardGroup()->visible);
  EXPECT_EQ(alphaOf(intro.text(ClassicIntroScene::S_switchText)), 0.f);
  EXPECT_EQ(alphaOf(intro.text(ClassicIntroScene::S_closingText)), 1.f);
  EXPECT_EQ(intro.countdownLine()->text(), "Returning to Career menu in 9 seconds.");
  EXPECT_EQ(device.countEvents("Tutorial Complete"), 1);
  device.at(65550);
  EXPECT_EQ(intro.countdownLine()->text(), "Returning to Career menu in 8 seconds.");
  // Eight seconds after the line showed 9, so it shows 1. The change of scene comes when the ninth
  // second ends, between 73450 and 73600.
  device.at(72550);
  EXPECT_EQ(intro.countdownLine()->text(), "Returning to Career menu in 1 seconds.");
  device.at(73450);
  EXPECT_EQ(device.scenes().currentKey(), "classicintro");
  EXPECT_EQ(device.countEvents("Tutorial Skipped"), 0);
  device.at(73600);
  // From here on the checks ask the device and not intro, because the tutorial has been left.
  EXPECT_EQ(device.scenes().currentKey(), lintrel::scenes::careerHome);
  // The countdown's return is logged under the same event as a press on Finish.
  EXPECT_EQ(device.countEvents("Tutorial Skipped"), 1);
  EXPECT_EQ(device.clicks(), 0);  // no sound for the change
}

// The three boards the script shows: no line before the trade or after the refill, and exactly the
// trade's two lines (seven circles) in between.
TEST(ClassicIntroTimeline, TheBoardsHoldOnlyTheTradesLines) {
  EXPECT_TRUE(tutorialtest::cellsInLines(kindsOf(lintrel::tutorial::S_introDeal)).empty());
  EXPECT_TRUE(tutorialtest::cellsInLines(kindsOf(lintrel::tutorial::S_introAfterRefill)).empty());
  auto cleared = tutorialtest::cellsInLines(kindsOf(lintrel::tutorial::S_introAfterTrade));
  std::set<std::pair<int, int>> expected;
  // The pairs are column first to match cellsInLines, the reverse of the row-first boards. Being a
  // set, it holds a circle that belongs to both lines only once.
  for (auto p : lintrel::tutorial::S_clearedCells) expected.insert({p.c, p.r});
  EXPECT_EQ(cleared, expected);
}

TEST(ClassicIntroTimeline, TouchingTheBoardDoesNothing) {
  TutorialDevice device;
  device.startTutorial();
  // The refill is done by 59100 and the end step comes after 64450, so the board is shown and at
  // rest, and a change could only come from the taps.
  device.at(60000);
  const auto before = device.intro().boardKinds();
  for (auto p : {lintrel::tutorial::CellPos{0, 0}, {1, 1}, {3, 3}}) {
    auto centre = lintrel::tutorial::cellCentre(p);
    device.driver().tap(centre.x, centre.y);
  }
  device.driver().tap(400, 1000);  // the Unlock Switch
  // Lets anything a tap might have set off run before the scene and the board are compared.
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), "classicintro");
  EXPECT_EQ(device.intro().boardKinds(), before);
}

}  // namespace
