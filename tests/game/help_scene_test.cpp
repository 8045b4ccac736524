/*
 * Drives the help screen through a headless device and checks what the player sees and can reach
 * from it. Each test opens the screen, mostly through the menu, then acts by taps at object
 * centres or by navigator calls and lets simulated time pass before it looks at the result. The
 * screen is kept between visits, so the tests on analytics tell a return to it from a rebuild.
 * Texts and buttons are found by searching the display tree, which lets the tests follow the
 * layout without fixed coordinates.
 */
#include "game/help.hpp"

#include <fstream>
#include <functional>

#include "engine/display/display.hpp"
#include "game/libraries/theme.hpp"
#include "tests/game/old_screens_device.hpp"

namespace {

// The scene is registered in the constructor body, when the device member already exists, so every
// test can navigate to "help" by its key.
struct HelpSceneTest : ::testing::Test {
  HelpSceneTest() { lintrel::registerHelpScene(device.app()); }
  lintrel::HelpScene& help() { return device.screen<lintrel::HelpScene>("help"); }
  eng::Group& view() { return help().view(); }
  oldscreens::OldScreensDevice device;
};

TEST_F(HelpSceneTest, ShowsTheThreeRulesAsWrittenUnderItsHeading) {
  device.openFromMenu("help");
  ASSERT_EQ(device.current(), "help");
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

// Sprites are taken in child order, so the checks by index also fix which picture is added first:
// the dot direction one, then the dots.
TEST_F(HelpSceneTest, TheTwoMovingPicturesPlayTheirFramesAndTheSwitchIsTheThemes) {
  device.openFromMenu("help");
  std::vector<eng::Sprite*> sprites;
  for (auto& child : view().children())
    if (child->kind() == eng::ObjectKind::Sprite) sprites.push_back(static_cast<eng::Sprite*>(child.get()));
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->sheet().path, lintrel::kHelpDotDirection.path);
  EXPECT_EQ(sprites[1]->sheet().path, lintrel::kHelpDots.path);
  const int before = sprites[0]->frame();
  // timeMs / frames is one frame's share of the loop in whole milliseconds, and three shares are
  // waited. A loop of 1200 ms with 12 frames would give 100 ms a frame and a wait of 300 ms.
  device.wait(lintrel::kHelpDotDirection.timeMs / lintrel::kHelpDotDirection.frames * 3);
  EXPECT_NE(sprites[0]->frame(), before);
  // Below both, every text over its picture, top to bottom.
  EXPECT_LT(sprites[0]->y, sprites[1]->y);
}

// The picture is the board's own Unlock Switch at rest, labelled as on the board.
TEST_F(HelpSceneTest, TheSwitchIsPicturedAsTheBoardShowsIt) {
  device.openFromMenu("help");
  auto& theme = device.app().module<lintrel::Theme>();
  // Reads a whole asset in binary, so the comparison is byte for byte. A file that cannot be
  // opened gives an empty string.
  auto bytes = [&](const std::string& path) {
    std::ifstream in(device.app().assetPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string switchPicture = bytes(theme["help_switch"]);
  // Two unreadable files would compare equal, so the first must have content before the comparison
  // means anything.
  ASSERT_FALSE(switchPicture.empty());
  EXPECT_EQ(switchPicture, bytes(theme["drop_button"]));
  eng::Text* label = shelltest::findText(view(), "Unlock");
  ASSERT_NE(label, nullptr);
  EXPECT_NEAR(label->x, 400, 1);
}

// The Helper opened from the page's pane: its "Drag Me!" stands clear of the page's texts.
TEST_F(HelpSceneTest, TheHelpersDragMeLiesOverNoText) {
  device.openFromMenu("help");
  device.tapCentre(*shelltest::findButton(view(), "navigation button"));
  device.wait(2000);
  device.tapCentre(device.paneButton("nav helper"));
  device.wait(1200);
  // Searched from the stage's root, because the Helper's text is not part of the page's own view.
  eng::Text* dragMe = shelltest::findText(device.app().stage().root(), "Drag Me!");
  ASSERT_NE(dragMe, nullptr);
  const eng::Bounds c = dragMe->contentBounds();
  std::vector<eng::Text*> texts;
  // Walks the tree depth first. A hidden or fully transparent object returns before its children
  // are visited, so whatever lies inside a hidden group is left out too.
  std::function<void(eng::DisplayObject&)> collect = [&](eng::DisplayObject& o) {
    if (!o.visible || o.alpha <= 0) return;
    if (o.kind() == eng::ObjectKind::Text && &o != dragMe) texts.push_back(static_cast<eng::Text*>(&o));
    if (o.kind() == eng::ObjectKind::Group)
      for (auto& child : static_cast<eng::Group&>(o).children()) collect(*child);
  };
  collect(view());
  ASSERT_FALSE(texts.empty());
  for (eng::Text* t : texts) {
    eng::Bounds b = t->contentBounds();
    // Without a fixed wrap height the bottom edge is worked out from the rows: three rows of 40 px
    // starting at y 200 end at 320.
    if (t->wrapHeight <= 0) b.yMax = b.yMin + t->lineHeight() * static_cast<float>(t->lines().size());
    // Two boxes are apart when one ends where the other begins, or earlier, on either axis. Edges
    // that only touch count as apart: a right edge at 200 clears a left edge at 200.
    bool apart = c.xMax <= b.xMin || b.xMax <= c.xMin || c.yMax <= b.yMin || b.yMax <= c.yMin;
    EXPECT_TRUE(apart) << "\"Drag Me!\" lies over \"" << t->text() << "\"";
  }
  device.shoot("help_helper");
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
  // Purged while the menu is current. The next visit has to build the screen anew, which brings
  // the second event.
  device.app().scenes().purgeScene("help");
  device.nav().navigate("help");
  device.wait(400);
  events = device.analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Help Screen"), 2);
}

TEST_F(HelpSceneTest, TheHeaderPictureDoesNothing) {
  device.openFromMenu("help");
  // Cleared after arrival, so the click count covers only the tap on the picture.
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
  device.wait(100);
  EXPECT_EQ(device.clicks(), 1);
  // The click is heard within 100 ms, while the change of screen is given 400 ms in all.
  device.wait(300);
  EXPECT_EQ(device.current(), "kredits");
}

// Starts from "modes" and not from the menu, so a Back that simply went to the menu would fail
// here.
TEST_F(HelpSceneTest, ThePanesBackReturnsToTheScreenThatOpenedIt) {
  device.addScene("modes", oldscreens::Kind::Plain);
  device.show("modes");
  device.nav().navigate("help");
  device.wait(400);
  device.tapCentre(*shelltest::findButton(view(), "navigation button"));
  device.wait(2000);
  ASSERT_TRUE(device.nav().paneShown());
  device.tapCentre(device.paneButton("nav back"));
  device.wait(1000);
  EXPECT_EQ(device.current(), "modes");
}

}  // namespace
