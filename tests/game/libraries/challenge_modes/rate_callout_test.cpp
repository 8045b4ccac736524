// Page 1's rate-the-app callout: the count rule, the 300 ms wait, and when it stays away.
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/libraries/challenge_modes/rate_callout.hpp"
#include "tests/game/board/modes/modes_test_support.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;

struct CountCase {
  json globals;
  bool due;
};

TEST(RateCalloutRule, AsksAfterTheThirdGameAndEveryTenthUntilTheLinkWasFollowed) {
  // The count 3 is due although it is no multiple of ten, while 13 guards against a rule that
  // looks at the last digit alone. The counts 0 and -10 leave no remainder when divided by ten, so
  // they show that the rule also needs a positive count.
  const std::vector<CountCase> cases{
      {json::object(), false},  // no count reads as one game
      {{{"quickPlayGames", 1}}, false},
      {{{"quickPlayGames", 2}}, false},
      {{{"quickPlayGames", 3}}, true},
      {{{"quickPlayGames", 4}}, false},
      {{{"quickPlayGames", 10}}, true},
      {{{"quickPlayGames", 13}}, false},
      {{{"quickPlayGames", 20}}, true},
      {{{"quickPlayGames", 30}}, true},
      {{{"quickPlayGames", 0}}, false},
      {{{"quickPlayGames", -10}}, false},
      {{{"quickPlayGames", 3}, {"clickedRating", true}}, false},
      {{{"quickPlayGames", 20}, {"clickedRating", true}}, false},
      {{{"quickPlayGames", 20}, {"clickedRating", false}}, true},
      {{{"quickPlayGames", "3"}}, false},  // a damaged count reads as absent
      {json::array(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(lintrel::rateCalloutDue(testing_support::globalsOf(c.globals)), c.due) << c.globals.dump();
}

class RateCalloutTest : public ::testing::Test {
 protected:
  // Shows the page and returns the moment its will-enter ran.
  std::int64_t enter(const std::string& page) {
    device.scenes().gotoScene(page);
    // The clock is read before the step, so whatever time the step takes counts towards the
    // callout's delay.
    std::int64_t at = device.now();
    device.app().step();
    return at;
  }
  // Steps until the callout shows or the time runs out; the moment it showed, or -1.
  std::int64_t waitForCallout(std::int64_t forMs = 1500) {
    std::int64_t until = device.now() + forMs;
    // Time passes only through the steps inside this loop. The default of 1500 ms is five times
    // the callout's delay, so -1 means that it stayed away and not that the wait was too short.
    while (device.now() < until) {
      device.app().step();
      if (calloutShows()) return device.now();
    }
    return -1;
  }
  bool calloutShows() { return device.scenes().overlayKey() == "helperoverlay"; }

  modestest::ModesDevice device;
};

TEST_F(RateCalloutTest, ShowsUnderTheTitleBarThreeHundredMillisecondsAfterPageOneBeginsToAppear) {
  device.writeGlobals({{"quickPlayGames", 3}});
  std::int64_t entered = enter("modes");
  std::int64_t shown = waitForCallout();
  ASSERT_GE(shown, 0);
  // The request lands at the frame after the timer fired.
  EXPECT_GE(shown - entered, lintrel::kRateCalloutDelayMs);
  // Three frames of 34 ms give 102 ms of slack, so with a delay of 300 ms the callout must show
  // less than 402 ms after the entry.
  EXPECT_LT(shown - entered, lintrel::kRateCalloutDelayMs + 3 * 34);
  EXPECT_TRUE(device.driver().hasText("Having Fun?"));
  auto* anchor = modestest::findNamed(device.scenes().current()->view(), "rate callout anchor");
  ASSERT_NE(anchor, nullptr);
  // An invisible 50 x 50 square at (690, 10): the callout's box stands under the title bar.
  auto b = anchor->contentBounds();
  EXPECT_FLOAT_EQ(b.xMin, 690);
  EXPECT_FLOAT_EQ(b.yMin, 10);
  EXPECT_FLOAT_EQ(b.xMax - b.xMin, 50);
  EXPECT_FLOAT_EQ(b.yMax - b.yMin, 50);
  auto* callout = device.scenes().overlay();
  ASSERT_NE(callout, nullptr);
  auto* box = modestest::findNamed(callout->view(), "helper callout box");
  ASSERT_NE(box, nullptr);
  // The box is 600 px wide and ends 10 px right of the anchor, so its left edge is 690 + 50 + 10 -
  // 600 = 150. Its top lies 60 px under the anchor's bottom edge: 10 + 50 + 60 = 120.
  EXPECT_NEAR(box->contentBounds().xMin, 150, 3);  // the 4 px stroke may count
  EXPECT_NEAR(box->contentBounds().yMin, 120, 3);
}

TEST_F(RateCalloutTest, EveryEntryOfPageOneAsksAgainWhileTheCountStaysThere) {
  device.writeGlobals({{"quickPlayGames", 3}});
  // No game is played between the entries, so the count stays at 3 and each entry has to start a
  // new wait.
  for (const char* from : {"menu", "modes2", "play"}) {
    device.show(from);
    device.scenes().gotoScene("modes");
    EXPECT_GE(waitForCallout(), 0) << "entering from " << from;
  }
}

TEST_F(RateCalloutTest, StaysAwayAtThirteenAndOnceTheLinkWasFollowed) {
  for (json globals : {json{{"quickPlayGames", 13}}, json{{"quickPlayGames", 20}, {"clickedRating", true}}}) {
    device.writeGlobals(globals);
    // Going elsewhere first makes the second pass a real entry of page 1, since the first pass
    // ends on that page.
    device.show("elsewhere");
    enter("modes");
    EXPECT_EQ(waitForCallout(), -1) << globals.dump();
  }
}

TEST_F(RateCalloutTest, WithoutACountNothingShowsAndTheDocumentIsLeftAsItWas) {
  device.writeGlobals({{"rewardPointBalance", 5}});
  // The text is compared whole, so even a default count written back while reading would fail the
  // test.
  std::string before = device.fileText("globals.json");
  enter("modes");
  EXPECT_EQ(waitForCallout(), -1);
  EXPECT_EQ(device.fileText("globals.json"), before);
}

TEST_F(RateCalloutTest, PageTwoNeverAsks) {
  // A count of 20 is due on page 1, so only the page can keep the callout away here.
  device.writeGlobals({{"quickPlayGames", 20}});
  enter("modes2");
  EXPECT_EQ(waitForCallout(), -1);
}

TEST_F(RateCalloutTest, LeavingWithinThreeHundredMillisecondsDropsTheCallout) {
  device.writeGlobals({{"quickPlayGames", 3}});
  enter("modes");
  // Half the delay passes here on top of the one step inside enter, so the timer is still pending
  // when the scene changes. The wait that follows is long enough for a timer left running to
  // betray itself.
  device.wait(150);
  device.scenes().gotoScene("elsewhere");
  EXPECT_EQ(waitForCallout(), -1);
  EXPECT_EQ(device.scenes().currentKey(), "elsewhere");
}

TEST_F(RateCalloutTest, FollowingTheLinkMarksTheRatingForGood) {
  std::ofstream(device.settingsPath()) << R"({"appStoreId": "123456789"})";
  device.writeGlobals({{"quickPlayGames", 3}});
  std::vector<std::string> opened;
  // The replacement stands in for the browser: it notes the address and answers true, which counts
  // as an opened page. It must be in place before the link is tapped.
  device.app().module<lintrel::Helper>().openUrl = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  enter("modes");
  ASSERT_GE(waitForCallout(), 0);
  ASSERT_TRUE(device.driver().tapText("Lintrel at the App Store"));
  device.settle();
  EXPECT_EQ(opened, std::vector<std::string>{"https://apps.apple.com/app/id123456789"});
  EXPECT_EQ(testing_support::storedGlobals(device.lib()).value("clickedRating", false), true);
  // The count is still 3, which would be due, so the stored clickedRating alone keeps the callout
  // away on this entry.
  device.show("elsewhere");
  enter("modes");
  EXPECT_EQ(waitForCallout(), -1);
}

// No store page to open (no store id in the settings, or no browser): the callout closes, and the
// prompt comes again on its next occasion.
TEST_F(RateCalloutTest, ALinkThatOpensNothingLeavesThePromptUnused) {
  for (bool withStoreId : {false, true}) {
    SCOPED_TRACE(withStoreId ? "no browser" : "no store id");
    // Each pass gets its own device, so neither the settings file nor the stored globals carry
    // over from the other.
    modestest::ModesDevice fresh;
    if (withStoreId) std::ofstream(fresh.settingsPath()) << R"({"appStoreId": "123456789"})";
    fresh.app().module<lintrel::Helper>().openUrl = [](const std::string&) { return false; };
    fresh.writeGlobals({{"quickPlayGames", 3}});
    fresh.show("modes");
    // The 300 ms delay has run out by now, with 100 ms to spare for the frames that bring the
    // overlay up.
    fresh.wait(400);
    ASSERT_EQ(fresh.scenes().overlayKey(), lintrel::kHelperOverlayKey);
    ASSERT_TRUE(fresh.driver().tapText("Lintrel at the App Store")) << fresh.driver().error();
    fresh.wait(500);
    EXPECT_EQ(fresh.scenes().overlayKey(), "");
    // The key must be missing altogether; a stored false would already be a change to the
    // document.
    EXPECT_FALSE(testing_support::storedGlobals(fresh.lib()).contains("clickedRating"));
  }
}

}  // namespace
