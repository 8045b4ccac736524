/*
 * Runs the old "our games" screen on a test device and checks its texts, its promo tiles, its
 * analytics and the store address it opens. Tests touch the screen through the device or call
 * openStorePage directly, then read back the addresses the UrlOpener module recorded and the
 * events that were logged. Each test gets a new fixture, so both records are checked from that
 * test's own device.
 */
#include "game/ourgamesold.hpp"

#include <set>

#include "engine/input/touch_input.hpp"
#include "engine/native/url_opener.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/virariviui/store_promos.hpp"
#include "tests/game/old_screens_device.hpp"

namespace {

struct OurGamesOldTest : ::testing::Test {
  OurGamesOldTest() { lintrel::registerOurGamesOldScene(device.app()); }
  lintrel::OurGamesOldScene& screen() { return device.screen<lintrel::OurGamesOldScene>("ourgamesold"); }
  const std::vector<std::string>& opened() { return device.app().module<eng::UrlOpener>().opened(); }
  int opening() {
    auto events = device.analyticsEvents();
    return int(std::count(events.begin(), events.end(), "Opening Voltrane"));
  }
  // The tiles' captions on show: each tile draws its caption in 25 point.
  std::vector<std::string> captions() {
    std::vector<std::string> found;
    // Goes through the whole promo catalogue, so the result is in catalogue order, not screen
    // order. tiles() is dereferenced unchecked: call this only while the screen is up, since
    // leaving it makes tiles() null.
    for (const auto& promo : device.app().module<lintrel::StorePromos>().storePromos())
      if (shelltest::findText(*screen().tiles(), promo.caption)) found.push_back(promo.caption);
    return found;
  }
  oldscreens::OldScreensDevice device;
};

TEST_F(OurGamesOldTest, ShowsTheGameItsTextsAndTwoDifferentTiles) {
  device.openFromMenu("ourgamesold");
  ASSERT_EQ(device.current(), "ourgamesold");
  auto& view = screen().view();
  EXPECT_NE(shelltest::findText(view, "Our Games"), nullptr);
  EXPECT_NE(shelltest::findText(view, "Check out other games and apps developed by Brenvoss Games."), nullptr);
  EXPECT_EQ(screen().gameButton()->label(), "Voltrane");
  device.wait(1500);  // the tiles have faded in
  EXPECT_EQ(captions().size(), 2u);
  device.shoot("ourgamesold");
}

TEST_F(OurGamesOldTest, EveryVisitLogsAndDrawsFreshTilesThatNeverRepeatACaption) {
  std::set<std::string> seen;
  for (int visit = 0; visit < 12; ++visit) {
    device.nav().navigate(visit == 0 ? "menu" : "modes");
    device.wait(400);
    device.nav().navigate("ourgamesold");
    device.wait(400);
    auto shown = captions();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
    seen.insert(shown.begin(), shown.end());
  }
  // Each visit adds two captions, so a third in the set means at least one visit drew a different
  // pair.
  EXPECT_GT(seen.size(), 2u);  // visits draw anew
  auto events = device.analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Our Games"), 12);
  // Leaving takes the tiles away.
  device.nav().navigate("menu");
  device.wait(400);
  EXPECT_EQ(screen().tiles(), nullptr);
}

TEST_F(OurGamesOldTest, ThePictureAndTheDescriptionOpenTheSameStorePageOncePerTouch) {
  device.app().device().platformName = "Android";
  device.openFromMenu("ourgamesold");
  device.tapCentre(*screen().gameButton());
  device.wait(50);
  ASSERT_EQ(opened().size(), 1u);
  // A touch on the description that wanders before it lifts still asks once.
  auto b = screen().description()->contentBounds();
  // The finger moves 20 right and 5 down over 300 ms, so touch, moves and lift must together count
  // as one request.
  device.driver().drag(b.centerX(), b.centerY(), b.centerX() + 20, b.centerY() + 5, 300);
  device.wait(50);
  ASSERT_EQ(opened().size(), 2u);
  EXPECT_EQ(opened()[0], opened()[1]);
  // No settings were written here, so the address falls back to the default package.
  EXPECT_EQ(opened()[0], std::string("https://play.google.com/store/apps/details?id=") + lintrel::kVoltraneDefaultPackage);
  EXPECT_EQ(opening(), 2);
}

TEST_F(OurGamesOldTest, TheStorePageFollowsTheDevice) {
  struct Case {
    const char* platform;
    const char* model;
    std::string url;
  };
  const std::vector<Case> cases{
      {"Android", "Pixel", "https://play.google.com/store/apps/details?id=com.example.volt"},
      {"Android", "KFTHWI", "https://www.amazon.com/gp/mas/dl/android?p=com.example.volt"},
      {"iPhone OS", "iPhone", "https://apps.apple.com/app/id123456"},
  };
  device.writeSettings(R"({"voltraneAppStoreId": "123456", "voltranePackageName": "com.example.volt"})");
  device.openFromMenu("ourgamesold");
  // One open screen serves all three cases, so platform and model have to be read at each call,
  // not when the screen is built. The two Android cases differ only in model: "KFTHWI" leads to
  // Amazon, "Pixel" to Google Play.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    device.app().device().platformName = c.platform;
    device.app().device().model = c.model;
    screen().openStorePage();
    EXPECT_EQ(opened().back(), c.url);
  }
}

TEST_F(OurGamesOldTest, WithoutAnAppStoreIdNothingOpensButTheTapIsStillCounted) {
  device.app().device().platformName = "iPhone OS";
  device.openFromMenu("ourgamesold");
  screen().openStorePage();
  EXPECT_TRUE(opened().empty());
  // The event counts the request, not a page that opened: one event, no address.
  EXPECT_EQ(opening(), 1);
}

}  // namespace
