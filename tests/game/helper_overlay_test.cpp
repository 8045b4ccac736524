/*
 * Checks the callout overlay of The Helper: where its box and frame stand, how it closes, what its
 * links do and when its completion hook runs. A test shows a host screen, whose boxes become the
 * targets of that screen's records, then asks the helper for a callout and steps the app once so
 * that the overlay is built. Closing takes the callout out of the scene manager at once, while its
 * view fades on in the stage's overlay group. The hook follows 2000 ms after the close unless it
 * is withdrawn first, so many tests are a matter of exact waits in simulated time.
 */
#include <fstream>

#include "engine/native/alerts.hpp"
#include "tests/game/libraries/helper/helper_test_support.hpp"
#include "support/stored_globals.hpp"

namespace {

using helpertest::HelperDevice;
using helpertest::HostScene;
using lintrel::Box;

// Screen keys double as record keys: a host built under one of these points that key's records at
// its boxes. The key strings must therefore match those the helper's records are filed under.
constexpr const char* kOpponent = "virarivi.opponentsummary";
constexpr const char* kBoard = "virarivi.playvirarivi";
constexpr const char* kStore = "virarivi.rewardstore.rewardstorehome";

class HelperOverlayTest : public ::testing::Test {
 protected:
  // Hosts are only registered here. The targets are set when a host is built, so a screen has to
  // be shown before one of its records can be opened; the opponent screen is shown for every test.
  HelperOverlayTest() {
    // The opponent's badge and close button; the board's Unlock Switch, Smart Assist switch and its copy.
    device.addHost(kOpponent, {{1, {50, 50, 140, 140}}, {2, {610, 50, 140, 140}}});
    device.addHost(kBoard, {{1, {61, 936, 148, 148}}, {2, {410, 889, 64, 64}}, {3, {410, 889, 64, 64}}});
    device.addHost(kStore);
    device.addHost("elsewhere");
    device.show(kOpponent);
  }
  // openCallout only asks for the callout and the step builds it. Tests that need the moment in
  // between call openCallout themselves.
  void open(const std::string& key, int number, lintrel::CalloutOptions options = {}) {
    device.helper().openCallout(device.record(key, number), std::move(options));
    device.step();
  }
  // Gives the box as left, top, width and height in stage coordinates. It needs a callout on
  // screen, since calloutPart returns null without one.
  Box boxOnScreen() {
    auto b = device.calloutPart("helper callout box")->contentBounds();
    return {b.xMin, b.yMin, b.width(), b.height()};
  }
  HelperDevice device;
};

TEST_F(HelperOverlayTest, ShowsTheRecordInABoxBesideItsFramedTarget) {
  open(kOpponent, 1);
  ASSERT_TRUE(device.calloutShows());
  EXPECT_TRUE(device.driver().hasText("Opponent Badge"));
  EXPECT_TRUE(device.driver().hasText("Your opponent's profile badge."));
  EXPECT_TRUE(device.driver().hasText("Reward Store"));
  Box box = boxOnScreen();
  EXPECT_EQ(box.left, 40);  // 10 px left of the badge
  EXPECT_EQ(box.top, 250);  // 60 px below it
  EXPECT_EQ(box.width, 600);
  EXPECT_LT(box.height, 400);  // fitted to three short lines

  auto* frame = device.calloutPart("helper frame");
  ASSERT_NE(frame, nullptr);
  auto f = frame->contentBounds();
  // The frame stands 15 px outside the target on each side: 50 - 15 = 35 for the corner and 140 +
  // 2 * 15 = 170 for the width.
  EXPECT_EQ(f.xMin, 35);
  EXPECT_EQ(f.yMin, 35);
  EXPECT_EQ(f.width(), 170);
  auto& pink = static_cast<eng::RoundedRect&>(*frame);
  EXPECT_EQ(pink.stroke, (eng::Color{233, 72, 128, 255}));
  EXPECT_EQ(pink.strokeWidth, 4);
  EXPECT_FALSE(pink.hasFill);

  // The close button sits at the box's top right, on the box as fitted.
  ASSERT_NE(device.closeButton(), nullptr);
  auto c = device.closeButton()->contentBounds();
  // With the box at (40, 250) the button's corner is expected at (556, 260).
  EXPECT_EQ(c.xMin, box.left + 516);
  EXPECT_EQ(c.yMin, box.top + 10);
}

TEST_F(HelperOverlayTest, ACalloutAboveItsTargetKeepsItsBottom60PxOverIt) {
  device.show(kBoard);
  open(kBoard, 1);
  Box box = boxOnScreen();
  // The target's top is at 936, so the box ends at 876, however tall its text made it. A box
  // placed by its top would miss this as soon as the height changed.
  EXPECT_EQ(box.bottom(), 936 - 60);
  EXPECT_EQ(box.left, 15);
}

TEST_F(HelperOverlayTest, HideBorderDrawsNoFrame) {
  device.record(kOpponent, 2).hideBorder = true;
  open(kOpponent, 2);
  ASSERT_TRUE(device.calloutShows());
  EXPECT_EQ(device.calloutPart("helper frame"), nullptr);
  // The target spans 610 to 750. A box 600 px wide from 160 ends at 760, 10 px past the target's
  // right edge.
  EXPECT_EQ(boxOnScreen().left, 160);  // placed as usual: right-aligned to the close button
}

TEST_F(HelperOverlayTest, TheCloseButtonFadesTheCalloutOutOnce) {
  // Set by hand, so that the check after the tap shows the close clearing it.
  device.pointer().isHelperActive = true;
  int hooks = 0;
  lintrel::CalloutOptions o;
  o.qdwOnGomplete = [&] { ++hooks; };
  open(kOpponent, 2, o);
  device.tapCentre(*device.closeButton());
  EXPECT_FALSE(device.calloutShows());
  EXPECT_FALSE(device.pointer().isHelperActive);
  // Still fading: the view stands 400 ms more, and a second press does nothing.
  ASSERT_EQ(device.app().stage().overlay().numChildren(), 1u);
  // The callout is no longer the scene manager's overlay, so calloutPart and closeButton find
  // nothing. The fading view is reached through the stage instead.
  eng::Group& fading = static_cast<eng::Group&>(*device.app().stage().overlay().children()[0]);
  if (auto* button = HelperDevice::findButton(fading, "helper close")) device.tapCentre(*button);
  device.wait(450);
  EXPECT_EQ(device.app().stage().overlay().numChildren(), 0u);
  // Together with the 450 ms before it this passes the hook's 2000 ms delay, so a run caused by
  // the second press would be counted as well.
  device.wait(2000);
  EXPECT_EQ(hooks, 1);
}

TEST_F(HelperOverlayTest, ASelfClosingRecordHasNoButtonIgnoresTouchesAndClosesOnTime) {
  device.show(kBoard);
  open(kBoard, 3);  // the reminder: 4500 ms
  ASSERT_TRUE(device.calloutShows());
  EXPECT_EQ(device.closeButton(), nullptr);
  device.tapCentre(*device.calloutPart("helper callout box"));  // two frames
  // The frames already spent and these 4300 ms stay under the record's 4500 ms; the 200 ms after
  // that go past it.
  device.wait(4300);
  EXPECT_TRUE(device.calloutShows());
  device.wait(200);
  EXPECT_FALSE(device.calloutShows());
}

TEST_F(HelperOverlayTest, TheBoxTakesTouchesSoTheScreenUnderItGetsNone) {
  int pressed = 0;
  eng::ButtonOptions o;
  o.id = "under", o.width = 100, o.height = 100;
  // The comma expression counts the press and then returns true.
  o.onRelease = [&](eng::ButtonEvent&) { return ++pressed, true; };
  auto under = eng::Button::create(device.app(), &device.host().view(), o);
  under->x = 300, under->y = 300;  // under the box, which stands from (40, 250)
  open(kOpponent, 1);
  device.driver().tap(300, 300);
  EXPECT_EQ(pressed, 0);
  EXPECT_TRUE(device.calloutShows());
}

// The link's fade lasts 100 ms, so after 200 ms the change is over. The callout is never closed by
// the test; it ends with the screen it belonged to.
TEST_F(HelperOverlayTest, ALinkToAScreenGoesThereAndTheCalloutGoesWithTheOldScreen) {
  open(kOpponent, 1);
  ASSERT_TRUE(device.driver().tapText("Reward Store"));
  device.wait(200);
  EXPECT_TRUE(device.logHas(R"(### navigate to "virarivi.rewardstore.rewardstorehome" (fade, 100 ms))"));
  EXPECT_EQ(device.app().scenes().currentKey(), kStore);
  EXPECT_FALSE(device.calloutShows());
}

// The record is made on the spot and belongs to no screen key, so its target is set by hand. An
// unknown key must leave both the screen and the callout as they were.
TEST_F(HelperOverlayTest, ALinkToNoScreenOfThisGameIsIgnoredWithALogLine) {
  lintrel::Tooltip news = lintrel::linkedTip("News", "Something new.", "Read more", std::string("../../etc/passwd"));
  news.setTarget(device.host().elements[1]);
  device.helper().openCallout(news);
  device.step();
  ASSERT_TRUE(device.driver().tapText("Read more"));
  device.wait(200);
  EXPECT_TRUE(device.logHas(R"(helper link to "../../etc/passwd" ignored: no such screen)"));
  EXPECT_EQ(device.app().scenes().currentKey(), kOpponent);
  EXPECT_TRUE(device.calloutShows());
}

TEST_F(HelperOverlayTest, ALinkWithoutATargetLeadsToTheChooseProfileScreen) {
  // Registered here because the link can only lead to a screen the scene manager knows.
  device.addHost("virarivi.virariviprofiles");
  lintrel::Tooltip t = lintrel::linkedTip("Profiles", "All of them.", "Choose", std::monostate{});
  t.setTarget(device.host().elements[1]);
  device.helper().openCallout(t);
  device.step();
  ASSERT_TRUE(device.driver().tapText("Choose"));
  device.wait(200);
  EXPECT_EQ(device.app().scenes().currentKey(), "virarivi.virariviprofiles");
}

TEST_F(HelperOverlayTest, AnActionLinkRunsOnceThenItsCompanionAndTheCalloutCloses) {
  // Written before anything reads the settings. The id comes back as the last part of the opened
  // address, after "id".
  std::ofstream(device.settingsPath()) << R"({"appStoreId": "123456789"})";
  device.addHost("modes", {{1, {690, 10, 50, 50}}});
  device.show("modes");
  open("modes", 1);
  ASSERT_TRUE(device.driver().tapText("Lintrel at the App Store"));
  EXPECT_FALSE(device.calloutShows());
  // The default of false makes a missing entry fail as well as a false one.
  EXPECT_EQ(testing_support::storedGlobals(device.app().module<lintrel::Virarivi>()).value("clickedRating", false), true);
  EXPECT_EQ(device.openedUrls, std::vector<std::string>{"https://apps.apple.com/app/id123456789"});
  // 100 ms is well inside the fade. The result of the second tapText is not checked, since only
  // the number of opened addresses matters.
  device.wait(100);
  device.driver().tapText("Lintrel at the App Store");  // fading out: nothing more
  EXPECT_EQ(device.openedUrls.size(), 1u);
}

TEST_F(HelperOverlayTest, AnActionLinkThatOpensNothingClosesTheCalloutAndLeavesTheLinkUnused) {
  device.addHost("modes", {{1, {690, 10, 50, 50}}});
  device.show("modes");
  open("modes", 1);
  ASSERT_TRUE(device.driver().tapText("Lintrel at the App Store"));
  EXPECT_FALSE(device.calloutShows());
  EXPECT_TRUE(device.logHas("no store page is configured"));  // no store id in this build's settings
  // The entry must be absent, not merely false: a link that opened nothing leaves no trace in the
  // stored globals.
  EXPECT_FALSE(testing_support::storedGlobals(device.app().module<lintrel::Virarivi>()).contains("clickedRating"));
}

TEST_F(HelperOverlayTest, ANewsCalloutCountsItsOpening) {
  lintrel::Tooltip news = lintrel::tip("Big news", "Read all about it.");
  // The promo number goes into the event's text, which is looked for in the log file below.
  news.promo = "42";
  news.setTarget(device.host().elements[1]);
  device.helper().openCallout(news);
  device.step();
  // The event log is a file among the app's documents, so this reads what was really written out.
  std::ifstream in(device.app().files().documentPath("analytics-events.jsonl"));
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("News promo 42 clicked"), std::string::npos);
}

TEST_F(HelperOverlayTest, ATargetThatLeftTheScreenShowsNothingAndCrashesNothing) {
  int hooks = 0;
  lintrel::CalloutOptions o;
  o.qdwOnGomplete = [&] { ++hooks; };
  // Called without the step that open() adds, so the target can vanish between the request and the
  // building of the callout.
  device.helper().openCallout(device.record(kOpponent, 1), o);
  // The view and the host's map each hold the box. Both let go of it here, so neither keeps it
  // alive when the callout is built.
  device.host().elements[1]->removeSelf();
  device.host().elements.erase(1);
  device.step();
  EXPECT_FALSE(device.calloutShows());
  EXPECT_TRUE(device.logHas("has no target on screen"));
  device.wait(2100);
  EXPECT_EQ(hooks, 1);  // the callout is over as if closed, so its host carries on
}

TEST_F(HelperOverlayTest, ANewerCalloutReplacesTheOneShowing) {
  open(kOpponent, 1);
  open(kOpponent, 2);
  EXPECT_TRUE(device.driver().hasText("Close Summary"));
  EXPECT_FALSE(device.driver().hasText("Opponent Badge"));
}

TEST_F(HelperOverlayTest, TheShadeClosesACalloutThatHasAButton) {
  lintrel::CalloutOptions o;
  o.shade = true;
  open(kOpponent, 1, o);
  auto* shade = device.calloutPart("helper shade");
  ASSERT_NE(shade, nullptr);
  EXPECT_FLOAT_EQ(shade->alpha, 0.4f);
  // The box starts at y 250 and is less than 400 px high, so a tap at y 1200 lands well below it,
  // on the shade.
  device.driver().tap(400, 1200);
  EXPECT_FALSE(device.calloutShows());
}

// --- the completion hook: the career board starts its game with it ---

class CompletionHookTest : public HelperOverlayTest {
 protected:
  // Runs after the base fixture, so the board replaces the opponent screen before any callout
  // opens. The hook only counts its runs, and tests pass the options by copy, which leaves this
  // set unchanged.
  CompletionHookTest() {
    device.show(kBoard);
    options.effect = "fade", options.time = 800;
    options.qdwOnGomplete = [this] { ++starts; };
  }
  lintrel::CalloutOptions options;
  int starts = 0;
};

TEST_F(CompletionHookTest, RunsOnce2000MsAfterTheCalloutClosedItself) {
  open(kBoard, 2, options);  // Smart Assist, 8000 ms
  // The callout closes itself at 8000 ms and the hook is due at 10000. This wait stops at 9900,
  // the next one ends at 10100, and the last looks for a second run.
  device.wait(8000 + 2000 - 100);
  EXPECT_EQ(starts, 0);
  device.wait(200);
  EXPECT_EQ(starts, 1);
  device.wait(5000);
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(device.helper().completionHookPending());
}

TEST_F(CompletionHookTest, SkipWhileTheCalloutShowsWithdrawsIt) {
  open(kBoard, 2, options);
  device.wait(3000);
  device.helper().dismissCallout("fade", 400);  // "Skip"
  // Far beyond the 10000 ms at which the hook would have run without the dismissal.
  device.wait(20000);
  EXPECT_EQ(starts, 0);
}

TEST_F(CompletionHookTest, SkipInTheTwoSecondsAfterTheCloseWithdrawsIt) {
  open(kBoard, 2, options);
  // 500 ms into the gap between the close at 8000 ms and the hook at 10000. No callout shows any
  // more, yet the hook is pending and dismissCallout must still withdraw it.
  device.wait(8000 + 500);
  ASSERT_FALSE(device.calloutShows());
  ASSERT_TRUE(device.helper().completionHookPending());
  device.helper().dismissCallout("fade", 400);
  device.wait(5000);
  EXPECT_EQ(starts, 0);
}

TEST_F(CompletionHookTest, SkipBeforeTheCalloutIsBuiltDropsIt) {
  device.helper().openCallout(device.record(kBoard, 2), options);
  // No step lies between the two calls, so the dismissal meets a callout that was asked for but
  // not yet built.
  device.helper().dismissCallout("fade", 400);
  device.wait(20000);
  EXPECT_FALSE(device.calloutShows());
  EXPECT_EQ(starts, 0);
}

TEST_F(CompletionHookTest, ThePressesOfAFadingCalloutNeverRunIt) {
  // This record normally closes itself, and such a callout has no close button. Without its time
  // it gets one.
  device.record(kBoard, 2).autoClose.reset();  // a close button to press
  open(kBoard, 2, options);
  device.helper().dismissCallout("fade", 400);
  device.step();
  // The dismissed callout is already out of the scene manager, so its view is taken as the last
  // child of the stage's overlay group.
  eng::Group& fading = static_cast<eng::Group&>(*device.app().stage().overlay().children().back());
  auto* button = HelperDevice::findButton(fading, "helper close");
  ASSERT_NE(button, nullptr);
  device.tapCentre(*button);
  device.wait(5000);
  EXPECT_EQ(starts, 0);
}

TEST_F(CompletionHookTest, TheHostLeavingWithdrawsIt) {
  open(kBoard, 2, options);
  // 1000 ms after the close and 1000 ms before the hook is due, so only leaving the screen can
  // stop it.
  device.wait(8000 + 1000);
  device.show("elsewhere");
  device.wait(5000);
  EXPECT_EQ(starts, 0);
}

TEST_F(CompletionHookTest, AReplacedCalloutNeverRunsIt) {
  open(kBoard, 2, options);
  device.wait(1000);
  // Opened with default options, so the new callout brings no hook of its own. Any start counted
  // later would come from the replaced one.
  open(kBoard, 1);
  device.wait(20000);
  EXPECT_EQ(starts, 0);
}

}  // namespace
