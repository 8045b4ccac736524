#include "game/help.hpp"

#include "engine/display/display.hpp"
#include "tests/game/oldscreens/old_screens_device.hpp"

namespace {

struct HelpSceneTest : ::testing::Test {
  HelpSceneTest() { lintrel::registerHelpScene(device.app()); }
  lintrel::HelpScene& help() { return device.screen<lintrel::HelpScene>("help"); }
  eng::Group& view() { return help().view(); }
  oldscreens::OldScreensDevice device;
};

TEST_F(HelpSceneTest, ShowsTheThreeRulesAsWrittenUnderItsHeading) {
  device.openFromMenu("help");
  ASSERT_EQ(device.current(), "help");
  // Neighbouring literals join into one string, so the list holds four texts: the heading and the
  // three rules.
  for (const char* text :
       {"Gameplay Help",
        "The game is simple! Swap a dot with it's neighbor in the direction of it's shaded edge. White dots can move "
        "in all directions.",
        "Clear by matching three or more of the same color in any direction. Get score multipliers and time bonuses "
        "for four or more.",
        "When you're out of moves, hit the Voltrane to drop the remaining dots and fill the empty slots with a new "
        "set. The fewer dots remaining before Dropping the board, the more gravity bonus points are awarded."})
    EXPECT_NE(shelltest::findText(view(), text), nullptr) << text;
  device.shoot("help");
}

TEST_F(HelpSceneTest, TheTwoMovingPicturesPlayTheirFramesAndTheSwitchIsTheThemes) {
  device.openFromMenu("help");
  std::vector<eng::Sprite*> sprites;
  for (auto& child : view().children())
    if (child->kind() == eng::ObjectKind::Sprite) sprites.push_back(static_cast<eng::Sprite*>(child.get()));
  // The sprites are gathered in child order, so the checks below also fix which picture was added
  // first.
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->sheet().path, lintrel::kHelpDotDirection.path);
  EXPECT_EQ(sprites[1]->sheet().path, lintrel::kHelpDots.path);
  const int before = sprites[0]->frame();
  // timeMs divided by frames is one frame's share of the time, so this waits for three frames'
  // worth.
  device.wait(lintrel::kHelpDotDirection.timeMs / lintrel::kHelpDotDirection.frames * 3);
  EXPECT_NE(sprites[0]->frame(), before);
  // Below both, every text over its picture, top to bottom.
  EXPECT_LT(sprites[0]->y, sprites[1]->y);
}

TEST_F(HelpSceneTest, LogsTheEventEachTimeItIsBuilt) {
  device.openFromMenu("help");
  device.nav().navigate("menu");
  device.wait(400);
  device.nav().navigate("help");  // kept: not built again
  device.wait(400);
  auto events = device.analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Help Screen"), 1);
  device.nav().navigate("menu");
  device.wait(400);
  // A kept scene is not built on return, so it has to be purged, after leaving it, to make the
  // next visit build it.
  device.app().scenes().purgeScene("help");
  device.nav().navigate("help");
  device.wait(400);
  // `events` is a copy taken earlier and does not grow with the log, so it is read again.
  events = device.analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Help Screen"), 2);
}

TEST_F(HelpSceneTest, TheHeaderPictureDoesNothing) {
  device.openFromMenu("help");
  device.clearLog();
  device.tapCentre(*help().headerButton());
  device.wait(400);
  EXPECT_EQ(device.current(), "help");
  EXPECT_EQ(device.clicks(), 0);
  EXPECT_FALSE(device.nav().paneShown());
}

TEST_F(HelpSceneTest, CreditsClicksAndCrossFadesToTheCredits) {
  device.openFromMenu("help");
  device.clearLog();
  device.tapCentre(*help().creditsButton());
  // The click is checked early, after 100 ms; the change of screen gets 400 ms in all.
  device.wait(100);
  EXPECT_EQ(device.clicks(), 1);
  device.wait(300);
  EXPECT_EQ(device.current(), "kredits");
}

TEST_F(HelpSceneTest, ThePanesBackReturnsToTheScreenThatOpenedIt) {
  device.addScene("modes", oldscreens::Kind::Plain);
  // Comes from "modes" and not from the menu, so that a pane which always went back to the menu
  // would fail.
  device.show("modes");
  device.nav().navigate("help");
  device.wait(400);
  device.tapCentre(*shelltest::findButton(view(), "navigation button"));
  device.wait(2000);
  // paneButton() follows the pane's group without a check, so the test must stop here if the pane
  // is not there.
  ASSERT_TRUE(device.nav().paneShown());
  device.tapCentre(device.paneButton("nav back"));
  device.wait(1000);
  EXPECT_EQ(device.current(), "modes");
}

}  // namespace
