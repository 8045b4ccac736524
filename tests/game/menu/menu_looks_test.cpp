// Pictures of the menu and the news as the player sees them. The shots go to $LINTREL_SHOT_DIR when
// it is set (to look at them), else to the test's own folder.
#include <cstdlib>
#include <filesystem>

#include "engine/display/stage.hpp"
#include "tests/game/menu/menu_device.hpp"

namespace {

using menutest::MenuDevice;

// Fixture for the menu's pictures. Each test builds its own MenuDevice, so the edition can differ,
// brings up a screen, waits for its animation and calls shoot, which writes the picture and then
// walks the stage for texts that run off the screen.
class MenuLooksTest : public ::testing::Test {
 protected:
  void shoot(MenuDevice& device, const std::string& name) {
    std::string shotDir = device.shotDir();
    // The driver gets the device's own folder, so the file check below looks where the picture was
    // written.
    eng::Driver shots(device.app(), shotDir);
    // A fatal assertion in a helper returns from the helper alone: a failed shot skips the two
    // checks below, but the calling test goes on.
    ASSERT_TRUE(shots.shot(name)) << shots.error();
    EXPECT_TRUE(std::filesystem::exists(shotDir + "/" + name + ".png"));
    expectTextsOnScreen(device.app().stage().root());
  }
  // Every text that shows lies wholly on the screen.
  void expectTextsOnScreen(eng::DisplayObject& o) {
    // A hidden or fully transparent object ends the walk here, so a whole hidden group is passed
    // over whatever its children say of themselves.
    if (!o.visible || o.alpha <= 0) return;
    if (o.kind() == eng::ObjectKind::Text && !static_cast<eng::Text&>(o).text().empty()) {
      eng::Bounds b = o.contentBounds();
      // The edges count as on the screen: a text ending at x 800 passes, one from 790 to 810
      // fails.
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
  shoot(device, "menu_free");
  device.pressDoor("Challenge Modes");
  shoot(device, "menu_intro_dialog");
}

TEST_F(MenuLooksTest, TheProMenu) {
  MenuDevice device(lintrel::premium::edition());
  device.show("menu");
  device.wait(1500);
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
  // The callout opens 1500 ms after the menu is entered, 1000 until the item is taken and 500
  // more, so 2200 leaves 700 ms for it to settle.
  device.wait(2200);
  ASSERT_TRUE(device.calloutShows());
  shoot(device, "menu_news_callout");
  ASSERT_TRUE(device.driver().tapText("Read all about it"));
  device.wait(500);
  ASSERT_EQ(device.current(), "virarivi.newsandtips");
  shoot(device, "news_page");
}

}  // namespace
