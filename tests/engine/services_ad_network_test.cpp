/*
 * Drives the house ad network through a headless app and compares its reports with what a player
 * would see and touch. A listener added in SetUp turns reports into short texts in events, so a
 * test can check a whole run against one list, order included. A call such as show takes effect at
 * once, but its report waits for app.step(), which is why tests step before they read events. An
 * ad can be closed only after kCloseDelayMs of app time.
 */
#include "engine/services/local_ad_network.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/services/house_ad_view.hpp"
#include "engine/services/services.hpp"
#include "services_game_underneath.hpp"
#include "support/test_app.hpp"

namespace {

using Phase = eng::AdEvent::Phase;

struct AdNetworkTest : ::testing::Test {
  // Declared before app and driver because members are destroyed in reverse: the driver goes
  // first, then the app, and the folder the app works in last.
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  eng::Driver driver{app, LINTREL_BUILD_DIR "/test-shots"};
  std::vector<std::string> events;
  int listener = 0;

  eng::LocalAdNetwork& ads() { return app.services().localAdNetwork(); }
  void SetUp() override {
    ASSERT_NE(app.renderer(), nullptr);
    listener = app.services().adNetwork().addListener([this](const eng::AdEvent& e) {
      // A report without an error is just kind and phase, such as "interstitial shown"; with one
      // it reads like "wall failed: no ad to cache".
      events.push_back(std::string(eng::adKindName(e.kind)) + " " + eng::adPhaseName(e.phase) +
                       (e.isError ? ": " + e.error : ""));
    });
  }
  // The card's middle, where the ad's own picture and action are.
  void tapCard() { driver.tap(400, 640); }
  void tapClose() { driver.tapText("X"); }
};

TEST_F(AdNetworkTest, AnInterstitialReportsShownOneClickAndHiddenWhenClosed) {
  ads().init("00000000-1111-2222-3333-444444444444");
  ads().cache();
  app.step();
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial cached"}));
  events.clear();

  app.services().adNetwork().show();
  ASSERT_TRUE(ads().isShowing());
  EXPECT_TRUE(events.empty()) << "reports come at a step, never inside the call";
  app.step();
  EXPECT_EQ(ads().adView()->view().parent(), &app.stage().system());
  EXPECT_TRUE(driver.hasText("More Games"));
  EXPECT_FALSE(ads().adView()->closeShown()) << "the X waits a moment";
  // Two taps on one interstitial, while the final list holds a single click: a second press of the
  // same ad is not reported.
  tapCard();
  tapCard();
  // Too early: pressClose gives false and the ad stays up. The advance below is what makes the X
  // appear.
  EXPECT_FALSE(ads().pressClose());
  app.advanceMs(eng::HouseAdView::kCloseDelayMs);
  ASSERT_TRUE(ads().adView()->closeShown());
  ASSERT_TRUE(driver.shot("house_ad")) << driver.error();
  tapClose();
  EXPECT_FALSE(ads().isShowing());
  EXPECT_EQ(app.stage().system().numChildren(), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial shown", "interstitial clicked", "interstitial hidden"}));
}

TEST_F(AdNetworkTest, NoAdToShowIsReportedAndNothingCoversTheGame) {
  app.services().adNetwork().show();  // not set up: the Pro edition never keys the network
  app.step();
  ads().init("key");
  // With nothing to be had, the two requests below fail in their own words: "no ad to cache" for
  // the wall and "no ad to show" for the interstitial.
  ads().behaviour.noFill = true;
  ads().cache(eng::AdKind::Wall);
  ads().show();
  app.step();
  EXPECT_FALSE(ads().isShowing());
  EXPECT_FALSE(ads().isCached(eng::AdKind::Wall));
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial failed: the ad network is not set up",
                                              "wall failed: no ad to cache", "interstitial failed: no ad to show"}));
  EXPECT_EQ(app.stage().system().numChildren(), 0u);
}

TEST_F(AdNetworkTest, OneAdAtATime) {
  ads().init("key");
  ads().show();
  // Asked before the first ad has even been reported as shown. An ad counts as showing from the
  // call to show, not from the step, so this one is refused and the system layer keeps one child.
  ads().show(eng::AdKind::Wall);
  app.step();
  EXPECT_EQ(app.stage().system().numChildren(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial shown", "wall failed: an ad is already showing"}));
}

TEST_F(AdNetworkTest, ListenersMayLeaveWhileTheyAreTold) {
  ads().init("key");
  int lateCalls = 0;
  int self = 0;
  // The lambda holds self by reference because the id is known only once addListener returns; the
  // report that uses it comes later, at app.step().
  self = ads().addListener([&](const eng::AdEvent&) { ads().removeListener(self); });
  ads().addListener([&](const eng::AdEvent&) { ++lateCalls; });
  ads().show();
  app.step();
  // The listener told just before this one removed itself during the same report, and this one
  // still heard it: a removal must not make the rest of the list skip.
  EXPECT_EQ(lateCalls, 1);
  ads().removeListener(listener);
  tapCard();
  EXPECT_EQ(lateCalls, 2);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitial shown"})) << "a removed listener hears nothing more";
  // Three were added, counting the one from SetUp, and two have been removed.
  EXPECT_EQ(ads().listenerCount(), 1u);
}

TEST_F(AdNetworkTest, TouchesOnTheAdNeverReachTheGame) {
  servicestest::GameUnderneath game(app);
  ads().init("key");
  ads().show();
  app.step();
  tapCard();
  // Two points far from the card's middle: the ad has to take touches around its picture as well
  // as on it.
  driver.tap(30, 30);
  driver.tap(400, 1250);
  EXPECT_EQ(game.touches, 0);
  app.advanceMs(eng::HouseAdView::kCloseDelayMs);
  tapClose();
  driver.tap(400, 640);
  EXPECT_EQ(game.touches, 3) << "once the ad is gone the game takes touches again (down, up and the tap)";
}

TEST_F(AdNetworkTest, TheWallShowsItsOffersAndEachClicksOnce) {
  ads().init("key");
  ads().show(eng::AdKind::Wall);
  app.step();
  EXPECT_TRUE(driver.hasText("Recommended for You"));
  ASSERT_TRUE(driver.tapText("Tile Harbor"));
  ASSERT_TRUE(driver.tapText("Tile Harbor"));
  // A different offer, so it earns a click of its own, while the two taps on Tile Harbor share
  // one. Three presses thus give two clicks in the list.
  ASSERT_TRUE(ads().pressAd(3));
  EXPECT_FALSE(ads().pressAd(eng::HouseAdView::kWallOffers)) << "no such offer";
  app.advanceMs(eng::HouseAdView::kCloseDelayMs);
  // No step follows, yet the list below ends with the hidden report and the wall is cached again,
  // so both are done when this call returns.
  ASSERT_TRUE(ads().pressClose());
  EXPECT_EQ(events, (std::vector<std::string>{"wall shown", "wall clicked", "wall clicked", "wall hidden"}));
  EXPECT_TRUE(ads().isCached(eng::AdKind::Wall)) << "the next ad is fetched as one closes";
}

TEST_F(AdNetworkTest, BannersRecordWhatWasAskedAndDrawNothing) {
  auto& net = app.services().adNetwork();
  std::size_t drawn = app.stage().system().numChildren();
  net.showBanner(0, 1180, true);
  EXPECT_FALSE(net.banner().visible) << "no banner network is set up yet";
  net.initBanner("admob", "unit-1");
  net.setCurrentBanner("admob");
  net.showBanner(0, 1180, true);
  // A reference to the live state: the checks after hideBanner see the change through it without
  // asking again.
  const eng::BannerState& b = net.banner();
  EXPECT_TRUE(b.visible);
  EXPECT_EQ(b.current, "admob");
  EXPECT_EQ(b.ids.at("admob"), "unit-1");
  EXPECT_EQ(b.y, 1180);
  EXPECT_TRUE(b.testMode);
  // showBanner was called twice, but the call made before a network was set up is not counted.
  EXPECT_EQ(b.shows, 1);
  net.hideBanner();
  net.hideBanner();
  EXPECT_FALSE(b.visible);
  // Hides are counted by call, even the second, which found the banner already hidden.
  EXPECT_EQ(b.hides, 2);
  EXPECT_EQ(app.stage().system().numChildren(), drawn);
}

}  // namespace
