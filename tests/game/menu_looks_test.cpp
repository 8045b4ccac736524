// Pictures of the menu and the news as the player sees them. The shots go to $LINTREL_SHOT_DIR when
// it is set (to look at them), else to the test's own folder.
#include <cstdlib>
#include <filesystem>

#include "engine/display/stage.hpp"
#include "tests/game/menu_device.hpp"

namespace {

using menutest::MenuDevice;

// Fixture for pictures that are also checked in words. A test first proves with expectShown that
// the expected texts can be seen, then calls shoot, which saves the picture and walks the whole
// stage for texts outside the screen.
class MenuLooksTest : public ::testing::Test {
 protected:
  void shoot(MenuDevice& device, const std::string& name) {
    device.shoot(name);
    // Checks that the shot really left a file, in the same folder the device names.
    EXPECT_TRUE(std::filesystem::exists(device.shotDir() + "/" + name + ".png"));
    expectTextsOnScreen(device.app().stage().root());
  }
  // Each of these shows, and nothing opaque lies over it.
  void expectShown(MenuDevice& device, std::initializer_list<const char*> texts) {
    for (const char* words : texts) {
      auto shown = testing_support::shownText(device.driver(), words);
      // A missing text ends this helper, so the words after it in the list go unchecked; a covered
      // one is noted and the loop goes on.
      ASSERT_TRUE(shown) << words;
      EXPECT_FALSE(shown->covered) << words;
    }
  }
  // Every text that shows lies wholly on the screen.
  void expectTextsOnScreen(eng::DisplayObject& o) {
    // Skipping a hidden group here skips all it holds, so texts of a closed dialog or a faded tile
    // are not measured.
    if (!o.visible || o.alpha <= 0) return;
    if (o.kind() == eng::ObjectKind::Text && !static_cast<eng::Text&>(o).text().empty()) {
      eng::Bounds b = o.contentBounds();
      // All four edges must lie within 800 by 1280, limits included. A text 20 wide that starts at
      // 790 ends at 810 and fails.
      EXPECT_TRUE(b.xMin >= 0 && b.xMax <= 800 && b.yMin >= 0 && b.yMax <= 1280)
          << "\"" << static_cast<eng::Text&>(o).text() << "\"";
    }
    if (o.kind() == eng::ObjectKind::Group)
      for (auto& child : static_cast<eng::Group&>(o).children()) expectTextsOnScreen(*child);
  }
};

TEST_F(MenuLooksTest, TheFreeMenuAndItsIntroRecommendation) {
  MenuDevice device;
  device.show("menu");
  device.wait(1500);  // the promo tiles fade in
  expectShown(device, {"Lintrel", "Log In", "Play Career", "Scores", "Store", "Challenge Modes"});
  // The title's left edge may lie from 118 to 122, which leaves room for small differences in text
  // measurement.
  EXPECT_NEAR(testing_support::shownText(device.driver(), "Lintrel")->bounds.xMin, 120, 2);
  // The dialog must not be on the stage at all before Challenge Modes is pressed, not even hidden.
  EXPECT_EQ(testing_support::findNamed(device.app().stage().root(), "intro recommendation"), nullptr);
  shoot(device, "menu_free");
  device.pressDoor("Challenge Modes");
  expectShown(device, {"Play Intro", "Skip"});
  EXPECT_TRUE(device.driver().hasText(
      "Before playing Challenge Modes, we recommend learning the basics in the introductory Career match. "
      "\n\nIt only takes about two minutes."));
  // The dialog lies over the whole menu.
  for (const char* under : {"Play Career", "Scores", "Challenge Modes"}) {
    auto shown = testing_support::shownText(device.driver(), under);
    // Either outcome proves the dialog is on top: the text is no longer found as shown, or it is
    // found with something opaque over it.
    EXPECT_TRUE(!shown || shown->covered) << under;
  }
  // Play Intro must end before Skip begins, so the two buttons are stacked and do not overlap.
  EXPECT_LT(testing_support::shownText(device.driver(), "Play Intro")->bounds.yMax,
            testing_support::shownText(device.driver(), "Skip")->bounds.yMin);
  shoot(device, "menu_intro_dialog");
}

TEST_F(MenuLooksTest, TheProMenu) {
  MenuDevice device(lintrel::premium::edition());
  device.show("menu");
  device.wait(1500);
  expectShown(device, {"Lintrel Pro", "Play Career", "Scores", "Tutorial", "Challenge Modes"});
  // The Pro edition has neither login nor store; their absence is checked on the stage itself, not
  // through the menu's own accessors.
  EXPECT_FALSE(testing_support::shownText(device.driver(), "Log In"));
  EXPECT_FALSE(testing_support::shownText(device.driver(), "Store"));
  shoot(device, "menu_pro");
}

TEST_F(MenuLooksTest, TheNewsCalloutAndTheNewsPage) {
  MenuDevice device;
  device.lib().setFacebookAccessToken("token");
  device.putGlobals({{"playedIntro", true},
                     {"facebookAccessTokenExpiresOn", device.app().device().now() + 3600},
                     {"newsCurrentId", 12},
                     {"newsCurrentTitle", "Spring Update"},
                     {"newsCurrentText", "Two new Challenge Modes are waiting for you, and the Career ladder now "
                                         "climbs to level 40."},
                     {"newsCurrentAction", "blog"},
                     {"newsCurrentTarget", "https://news.lintrel.example/2015/spring-update?from=menu"},
                     {"newsCurrentLinkText", "Read all about it"}});
  device.show("menu");
  // Past the 1500 ms at which the callout opens, with 700 ms left for it to settle before the
  // picture.
  device.wait(2200);
  ASSERT_TRUE(device.calloutShows());
  shoot(device, "menu_news_callout");
  // The callout's link text is what gets tapped, so this also proves that the link leads to the
  // news page.
  ASSERT_TRUE(device.driver().tapText("Read all about it"));
  device.wait(500);
  ASSERT_EQ(device.current(), "virarivi.newsandtips");
  shoot(device, "news_page");
}

}  // namespace
