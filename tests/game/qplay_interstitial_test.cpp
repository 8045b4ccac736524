// The quick-play intermission: one ad 3000 ms in, Continue 1500 ms later whatever the ad did,
// Continue and its hook back to page 1, and the Pro edition passing straight through.
#include "engine/display/stage.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/qplayinterstitial.hpp"
#include "tests/game/board/modes/modes_test_support.hpp"

namespace {

using modestest::buttonOf;

// Frames are 1/30 s apart, about 33.3 ms, rounded up here. A step due at t fires at the first
// frame at or after t, so tests accept t up to t + 34.
constexpr std::int64_t kFrame = 34;
// Counted from the moment the screen begins to appear, not from the ad: 3000 + 1500 = 4500 ms.
constexpr std::int64_t kContinueAt = lintrel::kIntermissionAdDelayMs + lintrel::kIntermissionContinueDelayMs;

class IntermissionTest : public ::testing::Test {
 protected:
  // The edition is fixed when the device is built, so a fixture for another edition passes it up
  // through this constructor.
  explicit IntermissionTest(const lintrel::Edition& edition = lintrel::basic::edition()) : device(edition) {}

  // Comes from a board as the boards do, through `navigate`; returns the moment the screen began
  // to appear.
  std::int64_t arrive() {
    device.show("play");
    device.app().module<lintrel::Navigation>().navigate(std::string("qplayinterstitial"));
    // Read before the first step, so that delays measured from it include the frame in which the
    // change starts.
    std::int64_t at = device.now();
    device.app().step();
    return at;
  }
  eng::Button* continueButton() {
    auto* s = device.scenes().loaded("qplayinterstitial");
    return s ? buttonOf(*s, "continue") : nullptr;
  }
  // Both conditions count: a button that is enabled but still partly transparent is not ready.
  bool continueReady() {
    auto* b = continueButton();
    return b && b->isEnabled() && b->alpha == 1.f;
  }
  // Steps until the condition holds; the moment it first held, or -1.
  template <class Condition>
  std::int64_t stepUntil(Condition holds, std::int64_t forMs = 8000) {
    // Steps before it tests, so a condition that already holds is reported one frame late. The
    // default 8000 ms leaves room for the 4500 ms wait.
    std::int64_t until = device.now() + forMs;
    while (device.now() < until) {
      device.app().step();
      if (holds()) return device.now();
    }
    return -1;
  }
  lintrel::IntermissionHooks& hooks() { return device.lib().intermission; }

  modestest::ModesDevice device;
};

TEST_F(IntermissionTest, AsksForOneAdAfterThreeSecondsAndRevealsContinueOneAndAHalfSecondsLater) {
  std::int64_t entered = arrive();
  // Settling uses up part of the wait, which is why the checks below measure from entered and not
  // from here.
  device.settle();
  EXPECT_TRUE(device.driver().hasText("Intermission"));
  EXPECT_TRUE(device.driver().hasText(
      "Lintrel development is primarily ad supported. We greatly appreciate your patience and support!"));
  ASSERT_NE(continueButton(), nullptr);
  EXPECT_FLOAT_EQ(continueButton()->alpha, 0.f);
  EXPECT_FALSE(continueButton()->isEnabled());
  EXPECT_TRUE(hooks().qdwShowingInterstitial);

  std::int64_t adAt = stepUntil([&] { return device.ads().shownCount() > 0; });
  ASSERT_GE(adAt, 0);
  EXPECT_GE(adAt - entered, lintrel::kIntermissionAdDelayMs);
  EXPECT_LT(adAt - entered, lintrel::kIntermissionAdDelayMs + kFrame);
  EXPECT_FALSE(continueReady());

  std::int64_t readyAt = stepUntil([&] { return continueReady(); });
  ASSERT_GE(readyAt, 0);
  EXPECT_GE(readyAt - entered, kContinueAt);
  EXPECT_LT(readyAt - entered, kContinueAt + kFrame);
  // Still up: the ad does not leave the screen when it closes, and Continue stays revealed.
  EXPECT_TRUE(device.ads().isShowing());
  // The close control comes 2000 ms after the ad; the extra 100 ms makes sure it is there.
  device.wait(2100);
  EXPECT_TRUE(device.ads().pressClose());
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), "qplayinterstitial");
  EXPECT_TRUE(continueReady());
  EXPECT_EQ(device.ads().shownCount(), 1);
}

TEST_F(IntermissionTest, ContinueCannotBePressedWhileItWaits) {
  arrive();
  // At 4300 ms the ad has been up for about 1300 ms and Continue is still 200 ms away.
  device.wait(kContinueAt - 200);
  device.ads().pressClose();  // nothing to close yet: the close control comes after 2000 ms
  device.press(continueButton());
  // This passes 4500 ms, so Continue has been revealed by now; the early press must not have been
  // kept and acted on then.
  device.wait(400);
  EXPECT_EQ(device.scenes().currentKey(), "qplayinterstitial");
}

TEST_F(IntermissionTest, ContinueZoomsOutAndInToPageOneInTwoHundredMilliseconds) {
  arrive();
  // At 6600 ms the ad, up since about 3000, has had its close control for some 1600 ms, so the
  // close takes effect.
  device.wait(kContinueAt + 2100);
  device.ads().pressClose();
  device.settle();
  int clicks = device.clicks();
  device.touch(continueButton());
  modestest::ChangeSeen seen = device.watchChange("modes");
  ASSERT_TRUE(seen.arrived);
  EXPECT_GE(seen.durationMs, 200);
  EXPECT_LT(seen.durationMs, 200 + kFrame);
  // The change has two halves: at 50 ms the old screen is shrinking, at 150 ms the new one is
  // still growing.
  EXPECT_LT(seen.near(50).outScale, 0.9f);
  EXPECT_LT(seen.near(150).inScale, 0.9f);
  EXPECT_EQ(device.clicks(), clicks + 1);
  EXPECT_FALSE(hooks().qdwShowingInterstitial);
  EXPECT_FALSE(hooks().qdwCloseInterstitial);
  // Kept for the next time, as it was built.
  EXPECT_TRUE(device.scenes().isLoaded("qplayinterstitial"));
}

TEST_F(IntermissionTest, WithNoAdToShowContinueStillComesOnTime) {
  // With no ad there is nothing to show or close, so Continue has to come from a timer that does
  // not depend on the ad.
  device.ads().behaviour.noFill = true;
  std::int64_t entered = arrive();
  std::int64_t readyAt = stepUntil([&] { return continueReady(); });
  ASSERT_GE(readyAt, 0);
  EXPECT_GE(readyAt - entered, kContinueAt);
  EXPECT_LT(readyAt - entered, kContinueAt + kFrame);
  EXPECT_EQ(device.ads().shownCount(), 0);
  EXPECT_FALSE(device.ads().isShowing());
  device.press(continueButton());
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), "modes");
}

TEST_F(IntermissionTest, ASecondIntermissionHidesContinueAgainForItsOwnWait) {
  arrive();
  device.wait(kContinueAt + 2100);
  device.ads().pressClose();
  device.press(continueButton());
  device.settle();
  // The screen is still loaded from the first visit, so entering it again must hide Continue and
  // restart the wait, not rely on a new build.
  std::int64_t entered = arrive();
  EXPECT_FALSE(continueReady());
  std::int64_t readyAt = stepUntil([&] { return continueReady(); });
  EXPECT_GE(readyAt - entered, kContinueAt);
  EXPECT_LT(readyAt - entered, kContinueAt + kFrame);
  EXPECT_EQ(device.ads().shownCount(), 2);
}

TEST_F(IntermissionTest, LeavingWithinThreeSecondsAsksForNoAdAndRevealsNothing) {
  arrive();
  device.wait(1000);
  device.scenes().gotoScene("menu");
  device.settle();
  // Together with the first 1000 ms this reaches about 6500 ms, beyond both the ad's 3000 and
  // Continue's 4500, so a timer that survived the leaving would show itself.
  device.wait(kContinueAt + 1000);
  EXPECT_EQ(device.ads().shownCount(), 0);
  EXPECT_FALSE(hooks().qdwShowingInterstitial);
  EXPECT_FALSE(continueReady());
  EXPECT_EQ(device.ads().listenerCount(), 0u);
}

// The back key leads to the menu (through `navigate`); the ad showing then goes with the screen.
TEST_F(IntermissionTest, LeavingByTheBackKeyWhileTheAdShowsClosesTheAd) {
  arrive();
  device.wait(lintrel::kIntermissionAdDelayMs + 100);
  ASSERT_TRUE(device.ads().isShowing());
  device.app().module<lintrel::Navigation>().navigate(std::string("menu"));
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), "menu");
  EXPECT_FALSE(device.ads().isShowing());
  EXPECT_EQ(device.ads().adView(), nullptr);
  EXPECT_FALSE(device.ads().pressClose());  // no close control left over the menu
  // The ad must leave nothing behind on the stage's system layer either, or it would lie over the
  // menu.
  EXPECT_EQ(device.app().stage().system().numChildren(), 0u);
  EXPECT_FALSE(hooks().qdwShowingInterstitial);
}

TEST_F(IntermissionTest, TheCloseHookLeadsToPageOneAsContinueDoes) {
  arrive();
  device.wait(500);
  // The hook is already set at 500 ms, long before the ad is due, so it can end the intermission
  // at any point after that.
  ASSERT_TRUE(hooks().qdwCloseInterstitial);
  int clicks = device.clicks();
  hooks().qdwCloseInterstitial();
  modestest::ChangeSeen seen = device.watchChange("modes");
  ASSERT_TRUE(seen.arrived);
  EXPECT_GE(seen.durationMs, 200);
  EXPECT_LT(seen.near(50).outScale, 0.9f);
  EXPECT_EQ(device.clicks(), clicks + 1);
  EXPECT_FALSE(hooks().qdwShowingInterstitial);
  // Waits past the time the ad was due: leaving through the hook must cancel the pending request
  // too.
  device.wait(kContinueAt);
  EXPECT_EQ(device.ads().shownCount(), 0);
}

TEST_F(IntermissionTest, CountsItsViewsAndTheAdsClicksAndHiding) {
  arrive();
  device.wait(lintrel::kIntermissionAdDelayMs + 100);
  ASSERT_TRUE(device.ads().pressAd());
  ASSERT_TRUE(device.ads().pressAd());  // a second tap on the same ad is no second click
  device.wait(2100);
  ASSERT_TRUE(device.ads().pressClose());
  device.settle();
  device.wait(2000);
  device.press(continueButton());
  device.settle();
  arrive();
  EXPECT_EQ(device.countEvents("Viewing Quick Play Interstitial"), 1);  // built once
  // Logged on each visit, while the "Viewing" event comes only when the screen is built; the
  // second arrival reuses the first build.
  EXPECT_EQ(device.countEvents("Quick Play Interstitial"), 2);
  EXPECT_EQ(device.countEvents("Quick Play Interstitial Click"), 1);
  EXPECT_EQ(device.countEvents("Quick Play Interstitial Hide"), 1);
}

class ProIntermissionTest : public IntermissionTest {
 protected:
  ProIntermissionTest() : IntermissionTest(lintrel::premium::edition()) {}
};

TEST_F(ProIntermissionTest, PassesStraightOnToPageOneWithoutAnAd) {
  arrive();
  // Nothing of the screen shows on its way through.
  ASSERT_NE(device.scenes().loaded("qplayinterstitial"), nullptr);
  // arrive() steps a single frame, so this looks at the screen while the change is still under
  // way.
  EXPECT_EQ(device.scenes().loaded("qplayinterstitial")->view().numChildren(), 0u);
  device.settle();
  EXPECT_EQ(device.scenes().currentKey(), "modes");
  // Shows that the intermission was really entered and left, not skipped on the way to "modes".
  EXPECT_EQ(device.scenes().previousKey(), "qplayinterstitial");
  device.wait(kContinueAt + 1000);
  // Waiting beyond both delays shows that no timer was left to bring an ad or move the player
  // again.
  EXPECT_EQ(device.scenes().currentKey(), "modes");
  EXPECT_EQ(device.ads().shownCount(), 0);
  EXPECT_FALSE(hooks().qdwShowingInterstitial);
  EXPECT_EQ(device.countEvents("Viewing Quick Play Interstitial"), 1);
  // The Pro edition still builds the screen, which logs the "Viewing" event once, but the pass
  // through it does not count as a visit.
  EXPECT_EQ(device.countEvents("Quick Play Interstitial"), 0);
}

}  // namespace
