// Get Zyn Caps with the rewarded video and the wall: payouts, cooldowns on the device clock, and
// events that must pay nothing.
#include <gtest/gtest.h>

#include <climits>

#include "engine/widget/button.hpp"
#include "engine/display/display_object.hpp"
#include "tests/game/virarivi/zyncaps_device.hpp"

namespace {

using capstest::CapsDevice;
using lintrel::GetZynCapsScene;

// Looks the scene up anew on each call, so a test that leaves the screen and comes back doesn't
// hold on to an earlier instance.
GetZynCapsScene& screen(CapsDevice& d) { return d.loaded<GetZynCapsScene>("virarivi.getzyncaps"); }

// No cooldown mark has been stored at all here, and a missing mark must count as open.
TEST(GetZynCaps, AFirstVisitFindsBothOffersOpen) {
  CapsDevice device;
  device.show("virarivi.getzyncaps");
  EXPECT_EQ(screen(device).videoAvailability()->text(), "Available: Now!");
  EXPECT_EQ(screen(device).wallAvailability()->text(), "Available: Now!");
  EXPECT_TRUE(screen(device).videoButton()->isEnabled());
  EXPECT_FLOAT_EQ(screen(device).wallButton()->alpha, 1.f);
}

// A damaged mark at either end of the range is no fault: far in the past the offer is open, far in the
// future it stays closed, and the wait never wraps to a negative or a past mark.
TEST(GetZynCaps, AMarkAtTheEndsOfTheRangeNeitherWrapsNorOpensTheOfferEarly) {
  struct Case {
    long long mark;
    bool open;
  };
  for (const Case& c : {Case{LLONG_MIN, true}, Case{LLONG_MAX, false}}) {
    CapsDevice device;
    device.setGlobal("videoAdCooldown", c.mark);
    device.setGlobal("wallAdCooldown", c.mark);
    device.show("virarivi.getzyncaps");
    EXPECT_EQ(screen(device).videoButton()->isEnabled(), c.open) << c.mark;
    EXPECT_EQ(screen(device).wallButton()->isEnabled(), c.open) << c.mark;
    // Only the open case has a fixed line; for the far future the test asks no more than that the
    // buttons stay disabled.
    if (c.open) EXPECT_EQ(screen(device).videoAvailability()->text(), "Available: Now!");
  }
}

struct CooldownCase {
  std::int64_t left;  // seconds until the video opens
  const char* line;
  bool open;
};

class VideoCooldown : public ::testing::TestWithParam<CooldownCase> {};

TEST_P(VideoCooldown, TheLineAgreesWithTheDeviceClock) {
  CapsDevice device;
  // The stored mark is the moment the offer opens, in seconds on the device's clock, so the
  // remaining time is added to now.
  device.setGlobal("videoAdCooldown", device.now() + GetParam().left);
  device.show("virarivi.getzyncaps");
  EXPECT_EQ(screen(device).videoAvailability()->text(), GetParam().line);
  EXPECT_EQ(screen(device).videoButton()->isEnabled(), GetParam().open);
  // The button's fading must agree with its enabled state, so a closed offer also looks closed.
  EXPECT_FLOAT_EQ(screen(device).videoButton()->alpha, GetParam().open ? 1.f : 0.3f);
}

// Minutes are rounded to the nearest: 89 s shows 1 and 90 s shows 2. Below half a minute the line
// reads 0 minutes while the offer is still closed, and it opens exactly when the remaining time
// reaches 0.
INSTANTIATE_TEST_SUITE_P(, VideoCooldown,
                         ::testing::Values(CooldownCase{2400, "Available: 40 minutes", false},
                                           CooldownCase{89, "Available: 1 minutes", false},
                                           CooldownCase{90, "Available: 2 minutes", false},
                                           CooldownCase{15, "Available: 0 minutes", false},
                                           CooldownCase{1, "Available: 0 minutes", false},
                                           CooldownCase{0, "Available: Now!", true},
                                           CooldownCase{-600, "Available: Now!", true}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so a minus
                           // sign is spelled out: -600 becomes "minus600s".
                           return (info.param.left < 0 ? "minus" + std::to_string(-info.param.left)
                                                       : std::to_string(info.param.left)) + "s";
                         });

struct ViewCase {
  double length;
  bool watchToEnd;
  long long paid;
};

class VideoPayout : public ::testing::TestWithParam<ViewCase> {};

// Covers both ways a view can end. Only a view watched to its end pays, starts the cooldown and
// returns to the offers screen by itself; a closed one leaves the player on the video screen.
TEST_P(VideoPayout, ACompletedViewPaysItsSecondsUpToFifteen) {
  CapsDevice device;
  device.setBalance(0);
  device.video().behaviour.lengthSeconds = GetParam().length;
  device.show("virarivi.videoad");
  device.wait(200);
  ASSERT_TRUE(device.video().isShowing());
  // The length is in seconds and the wait in milliseconds: 9.6 s becomes 9,600 ms, plus 200 ms for
  // the end of the video to be handled.
  if (GetParam().watchToEnd) device.wait(static_cast<std::int64_t>(GetParam().length * 1000) + 200);
  else device.wait(3000), device.video().pressClose(), device.wait(200);
  EXPECT_FALSE(device.video().isShowing());
  EXPECT_EQ(device.balance(), GetParam().paid);
  const bool paid = GetParam().paid > 0;
  // The cooldown is one hour from the payout. A tolerance of 1 s allows for the time that passed
  // between the payout and this check.
  if (paid) EXPECT_NEAR(device.global("videoAdCooldown").get<double>(), static_cast<double>(device.now() + 3600), 1);
  else EXPECT_EQ(device.global("videoAdCooldown"), nlohmann::json());
  device.wait(2100);
  EXPECT_EQ(device.current(), paid ? "virarivi.getzyncaps" : "virarivi.videoad");
}

// 9.6 s pays 10 and 14.5 s pays 15, so part seconds round up here, while 40 s is cut to the limit
// of 15. The last case is stopped after 3 s and pays nothing, not even for the seconds seen.
INSTANTIATE_TEST_SUITE_P(, VideoPayout,
                         ::testing::Values(ViewCase{9.6, true, 10}, ViewCase{14.5, true, 15}, ViewCase{40, true, 15},
                                           ViewCase{15, false, 0}),
                         [](const auto& info) {
                           // The length is given in tenths because a decimal point is not allowed
                           // in a test name: 9.6 becomes "96tenthsWatched".
                           return std::to_string(static_cast<int>(info.param.length * 10)) +
                                  (info.param.watchToEnd ? "tenthsWatched" : "tenthsStopped");
                         });

TEST(VideoAd, NoVideoSaysSoAndLeavesBackOpen) {
  CapsDevice device;
  device.video().behaviour.noFill = true;
  device.show("virarivi.videoad");
  device.wait(100);
  auto& s = device.loaded<lintrel::VideoAdScene>("virarivi.videoad");
  EXPECT_EQ(s.statusLine()->text(), "Could not retrieve ad, please try again later.");
  EXPECT_TRUE(s.backButton()->visible);
  // The loading line changes every half second, so after 2 s a still running animation would have
  // overwritten the message.
  device.wait(2000);
  EXPECT_EQ(s.statusLine()->text(), "Could not retrieve ad, please try again later.") << "the animation stopped";
  EXPECT_EQ(device.global("videoAdCooldown"), nlohmann::json());
}

TEST(VideoAd, TheLoadingLineCyclesWhileTheVideoIsFetched) {
  CapsDevice device;
  // The fetch takes far longer than the three seconds sampled below, so the line stays in its
  // loading state throughout.
  device.video().behaviour.fetchDelayMs = 60000;
  device.show("virarivi.videoad");
  auto& s = device.loaded<lintrel::VideoAdScene>("virarivi.videoad");
  std::vector<std::string> frames;
  for (int i = 0; i < 6; ++i) device.wait(500), frames.push_back(s.statusLine()->text());
  // The cycle has five steps, one to three dots and then two blank ones, so the sixth sample
  // equals the first. Spaces pad each frame to the same length.
  EXPECT_EQ(frames, (std::vector<std::string>{"Loading.  ", "Loading.. ", "Loading...", "Loading   ", "Loading   ",
                                             "Loading.  "}));
  EXPECT_TRUE(s.backButton()->isEnabled());
}

TEST(VideoAd, LeavingWhileLoadingMeansALaterVideoPaysNothing) {
  CapsDevice device;
  device.setBalance(0);
  device.video().behaviour.fetchDelayMs = 3000;
  device.video().behaviour.lengthSeconds = 5;
  device.show("virarivi.videoad");
  device.wait(100);
  ASSERT_TRUE(device.tapText("Back"));
  // Ten seconds cover the 3 s fetch and the whole 5 s video, had it been shown after all.
  device.wait(10000);
  EXPECT_FALSE(device.video().isShowing()) << "a late ready notice shows no video";
  EXPECT_EQ(device.balance(), 0);
}

TEST(WallAd, TwoOffersAndTheCloseEachPayTwoAndStartTheCooldown) {
  CapsDevice device;
  device.setBalance(0);
  device.show("virarivi.getzyncaps");
  device.tapCentre(*screen(device).wallButton());
  device.wait(3200);
  ASSERT_TRUE(device.ads().isShowing());
  EXPECT_TRUE(device.ads().pressAd(0));
  // The press itself is accepted, but the same offer must not pay again; the balance below shows
  // this.
  EXPECT_TRUE(device.ads().pressAd(0)) << "a second tap on one offer";
  EXPECT_TRUE(device.ads().pressAd(2));
  device.wait(2100);
  EXPECT_TRUE(device.ads().pressClose());
  device.wait(100);
  // Two different offers and the close make three payouts of 2 each, and the sound is counted to
  // match. A payout for the repeated tap would give 8.
  EXPECT_EQ(device.balance(), 6);
  EXPECT_EQ(device.countLog("### sound zyncapEarnedSound"), 3);
  ASSERT_TRUE(device.tapText("Back"));
  device.wait(300);
  EXPECT_EQ(screen(device).wallAvailability()->text(), "Available: 30 minutes");
  EXPECT_FALSE(screen(device).wallButton()->isEnabled());
  // The award line is closed too while the wall cools down.
  device.tapCentre(*screen(device).wallAwards());
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.getzyncaps");
}

TEST(WallAd, TheAwardLineOpensTheWallOnce) {
  CapsDevice device;
  device.show("virarivi.getzyncaps");
  // Clearing the log leaves only what the tap causes, so the count of 1 would reveal a tap that
  // opened the wall twice.
  device.clearLog();
  device.tapCentre(*screen(device).wallAwards());
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.wallad");
  EXPECT_EQ(device.countLog("### navigate to \"virarivi.wallad\""), 1);
}

TEST(WallAd, AfterTheWallIsLeftAnIntermissionAdPaysNothing) {
  CapsDevice device;
  device.setBalance(0);
  device.show("virarivi.wallad");
  device.wait(500);
  ASSERT_TRUE(device.tapText("Back")) << "left before the wall came up";
  device.wait(3500);
  EXPECT_FALSE(device.ads().isShowing()) << "the delayed show was cancelled";
  // The ad is shown directly, as another part of the game might do, then pressed and closed. These
  // are the events the wall pays for, so a listener left behind would change the balance.
  device.ads().show(eng::AdKind::Interstitial);
  device.wait(100);
  device.ads().pressAd();
  device.wait(2100);
  device.ads().pressClose();
  device.wait(100);
  EXPECT_EQ(device.balance(), 0);
  EXPECT_EQ(device.ads().listenerCount(), 0u);
}

TEST(WallAd, AWallThatNeverShowedPaysNothing) {
  CapsDevice device;
  device.setBalance(0);
  device.ads().behaviour.noFill = true;
  device.show("virarivi.wallad");
  device.wait(3500);
  EXPECT_EQ(device.balance(), 0);
  // With nothing shown there was no close to pay for, and the cooldown must not start either.
  EXPECT_EQ(device.global("wallAdCooldown"), nlohmann::json());
}

TEST(GetZynCaps, LearnMoreLinksToTheCapsPackAndBack) {
  CapsDevice device;
  device.show("virarivi.getzyncaps");
  ASSERT_TRUE(device.tapText("Learn More"));
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.rewardstore.rewardstorehome");
  auto& handoffs = device.lib().sceneHandoffs;
  // The store reads these to open the right item and category and to know where its way back
  // leads, so all three must be set by the link.
  EXPECT_EQ(handoffs.showDetailsFromQuickPlay, "buyZynCaps");
  EXPECT_EQ(handoffs.showCategoryFromQuickPlay, "boosts");
  EXPECT_EQ(handoffs.returnToQuickPlay, "virarivi.getzyncaps");
  EXPECT_EQ(device.analyticsEvents().back(), "Learn More About Buying Zyn Caps");
}

}  // namespace
