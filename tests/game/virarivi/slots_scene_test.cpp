// The slot machine's screen and its odds overlay, driven like a player would.
#include <gtest/gtest.h>

#include <climits>

#include "engine/widget/button.hpp"
#include "engine/display/display_object.hpp"
#include "tests/game/virarivi/zyncaps_device.hpp"

namespace {

using capstest::CapsDevice;
using lintrel::SlotsScene;

// Finds a prize of the basic edition by its key. An unknown key throws, so a misspelt prize stops
// the test instead of letting it run on some other prize.
const lintrel::SlotPrize& freePrize(const std::string& key) {
  for (auto& p : lintrel::basic::slotPrizeTable().trials)
    if (p.key == key) return p;
  throw std::runtime_error(key);
}

class SlotsScreen : public ::testing::Test {
 protected:
  // Looks the scene up again on each call, so no pointer is kept across a change of screen. The
  // machine must have been shown before the first call.
  SlotsScene& screen() { return device.loaded<SlotsScene>("virarivi.slots"); }
  // The balance goes into storage before the screen is shown, because the screen is expected to
  // have the right figure and Roll state from its first moment.
  void enter(long long balance) {
    device.setBalance(balance);
    device.show("virarivi.slots");
  }
  // Replaces the machine's prizes with a single one. In these tests a weight of 100 makes each
  // roll pay it and a weight of 0 makes each roll lose, which takes chance out of the results.
  void useMachine(const std::string& key, int weight) {
    table = capstest::onePrize(freePrize(key), weight);
    device.slots().useTable(table);
  }
  // Taps the place where Roll stands whether or not it is enabled, so a test can also use it to
  // show that a closed button starts nothing.
  void roll() { device.tapCentre(*screen().rollButton()); }
  // Ready means enabled and fully opaque together; a closed Roll is drawn at 0.3, so a button that
  // is enabled but still dim counts as not ready.
  bool rollReady() { return screen().rollButton()->isEnabled() && screen().rollButton()->alpha == 1.f; }
  bool threeOfAKind() {
    auto r = screen().reelPlates();
    return r[0] == r[1] && r[1] == r[2];
  }

  CapsDevice device;
  lintrel::SlotPrizeTable table;
};

TEST_F(SlotsScreen, AnEmptyPurseShowsZeroWithRollDimmedWhileOddsAndBackStillWork) {
  enter(0);
  EXPECT_EQ(screen().balanceText()->text(), "0");
  EXPECT_FALSE(screen().rollButton()->isEnabled());
  EXPECT_FLOAT_EQ(screen().rollButton()->alpha, 0.3f);
  ASSERT_TRUE(device.tapText("View Odds"));
  device.wait(300);
  EXPECT_EQ(device.app().scenes().overlayKey(), "virarivi.slotsodds");
  ASSERT_TRUE(device.tapText("Close"));
  device.wait(50);
  EXPECT_EQ(device.app().scenes().overlayKey(), "");
  ASSERT_TRUE(device.tapText("Back"));
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.usezyncaps");
}

TEST_F(SlotsScreen, ABalanceOfEveryLengthStaysOnScreenAndOffItsLabel) {
  // The shortest figure, a seven-digit one and the longest a long long can hold, 19 digits. The
  // figure is expected as plain digits without separators, just as std::to_string writes it.
  for (long long balance : {0LL, 1234567LL, LLONG_MAX}) {
    SCOPED_TRACE(balance);
    enter(balance);
    eng::Text* label = testing_support::findText(screen().view(), "Balance:");
    ASSERT_NE(label, nullptr);
    // Both bounds are read after the balance is set, since a longer figure may reach further left
    // towards the label.
    const eng::Bounds words = label->contentBounds(), figure = screen().balanceText()->contentBounds();
    EXPECT_EQ(screen().balanceText()->text(), std::to_string(balance));
    EXPECT_GE(words.xMin, 0.f);
    EXPECT_LT(words.xMax, figure.xMin) << "the label ends before the figure begins";
    // Leaves the machine so that the next pass enters it anew with its own balance.
    device.show("virarivi.usezyncaps");
  }
}

TEST_F(SlotsScreen, ALosingRollFromTheLastCapLeavesNothingAndRollDisabled) {
  useMachine("fivecaps", 0);
  enter(1);
  roll();
  // The cap is paid when the roll starts, not when the reels stop: 100 ms in, the figure is
  // already 1 - 1 = 0.
  device.wait(100);
  EXPECT_EQ(screen().balanceText()->text(), "0");
  EXPECT_FALSE(screen().rollButton()->isEnabled());
  EXPECT_EQ(device.push().lastTag("playedSlots"), "true");
  // Waits past the end of the spin, so that what follows judges the finished roll.
  device.wait(4000);
  EXPECT_EQ(device.balance(), 0);
  EXPECT_FALSE(rollReady());
  EXPECT_FALSE(screen().winnerLabel()->visible);
  // A losing roll must not stop on three equal plates, or it would look like a win.
  EXPECT_FALSE(threeOfAKind());
}

TEST_F(SlotsScreen, ACapPrizeShowsItsPlateThreeTimesAndOpensRollAgain) {
  useMachine("fivecaps", 100);
  enter(1);
  roll();
  // The prize falls due about 4000 ms after the roll. The checks at 3900 and 4100 close in on that
  // moment from both sides, so a spin made clearly shorter or longer fails here.
  device.wait(3900);
  EXPECT_FALSE(screen().winnerLabel()->visible) << "the reels still spin";
  device.wait(200);
  EXPECT_TRUE(screen().winnerLabel()->visible);
  EXPECT_EQ(screen().reelPlates()[0], "assets/themes/material/slots/plates/5_caps.png");
  EXPECT_TRUE(threeOfAKind());
  // 1 cap, less 1 for the roll, plus the prize of 5. Roll was closed at 0 and opens again because
  // the prize covers another roll.
  EXPECT_EQ(screen().balanceText()->text(), "5");
  EXPECT_TRUE(rollReady());
  EXPECT_EQ(device.countLog("### sound zyncapEarnedSound"), 1);
  EXPECT_EQ(device.countLog("### sound singleScoreSound"), 1);
}

TEST_F(SlotsScreen, AnExperiencePrizeRingsOnlyTheWinSound) {
  useMachine("fivegamexp", 100);
  enter(3);
  roll();
  device.wait(4100);
  EXPECT_TRUE(screen().winnerLabel()->visible);
  // 3 - 1 = 2: an experience prize adds nothing to the caps, which is also why the cap sound stays
  // silent.
  EXPECT_EQ(screen().balanceText()->text(), "2");
  EXPECT_EQ(device.countLog("### sound singleScoreSound"), 1);
  EXPECT_EQ(device.countLog("### sound zyncapEarnedSound"), 0);
  // The next roll starts with the label gone, and the tag is set again.
  device.push().tags.clear();
  // There is no wait after this tap, so the label has to go and the tag has to be set as the roll
  // starts. Clearing the tags first keeps the first roll's tag from passing for this one.
  roll();
  EXPECT_FALSE(screen().winnerLabel()->visible);
  EXPECT_EQ(device.push().lastTag("playedSlots"), "true");
}

TEST_F(SlotsScreen, LeavingDuringTheSpinStillPaysAndComingBackNeverStartsASecondRoll) {
  useMachine("twentycaps", 100);
  enter(2);
  roll();
  // Leaves about a second into a spin of about four, so the prize is still to come.
  device.wait(1000);
  ASSERT_TRUE(device.tapText("Back"));
  device.wait(500);
  ASSERT_EQ(device.current(), "virarivi.usezyncaps");
  // Back in before the prize: the same roll is still under way and Roll stays closed.
  device.nav().navigate("virarivi.slots");
  device.wait(300);
  EXPECT_FALSE(screen().rollButton()->isEnabled());
  // Tapped on purpose while Roll is closed. A second roll would take the balance from 1 to 0.
  roll();
  EXPECT_EQ(device.balance(), 1) << "one cap taken, once";
  ASSERT_TRUE(device.tapText("Back"));
  // The waits since the roll now add up to 1000 + 500 + 300 + 3000 = 4800 ms, past the 4000 at
  // which the prize is due, and the player was on the other screen at that moment. The balance is
  // 2 - 1 + 20 = 21.
  device.wait(3000);
  EXPECT_EQ(device.balance(), 21) << "the prize came while the player was away";
  device.nav().navigate("virarivi.slots");
  device.wait(300);
  EXPECT_EQ(screen().balanceText()->text(), "21");
  // A win paid out of sight isn't celebrated later: the machine is found at rest, with mixed reels
  // and no label.
  EXPECT_FALSE(screen().winnerLabel()->visible);
  EXPECT_FALSE(threeOfAKind());
  EXPECT_TRUE(rollReady());
}

TEST_F(SlotsScreen, CapsEarnedElsewhereOpenRollOnTheNextVisit) {
  enter(0);
  device.nav().navigate("virarivi.usezyncaps");
  device.wait(300);
  // The caps are added while another screen is current, so the machine has to take the new balance
  // on entry rather than keep the 0 it showed before.
  device.lib().addZynCaps(3);
  device.nav().navigate("virarivi.slots");
  device.wait(300);
  EXPECT_EQ(screen().balanceText()->text(), "3");
  EXPECT_TRUE(rollReady());
}

TEST_F(SlotsScreen, TheOddsShadeKeepsEveryTouchFromTheMachine) {
  enter(5);
  screen().showOdds();
  device.wait(300);
  // Bare points are tapped instead of named buttons, because the test is about what lies beneath
  // the shade at those places.
  device.driver().tap(400, 1200);  // where Back is
  device.driver().tap(66, 60);     // the drawer button
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.slots");
  EXPECT_FALSE(device.drawer().isDrawerOpen());
  EXPECT_EQ(device.app().scenes().overlayKey(), "virarivi.slotsodds");
}

TEST_F(SlotsScreen, TheOverlayAndLegendListTheEditionsPrizes) {
  // A second device runs the premium edition beside the fixture's basic one, so the two prize
  // lists can be compared in one test.
  CapsDevice pro(lintrel::premium::edition());
  pro.show("virarivi.slots");
  for (const char* entry : {"100 Zyn Caps", "200 Zyn Caps", "500 Zyn Caps", "2 Game 2x Exp"})
    EXPECT_TRUE(pro.driver().hasText(entry)) << entry;
  pro.loaded<SlotsScene>("virarivi.slots").showOdds();
  pro.wait(300);
  EXPECT_TRUE(pro.driver().hasText("200 ZynCaps: 0.75%"));
  EXPECT_TRUE(pro.driver().hasText("Odds calculated assuming a reward with higher odds was not won on the same roll."));
  // The same legend on the basic device lacks a premium prize, which shows that the list follows
  // the edition and isn't fixed.
  enter(1);
  EXPECT_FALSE(device.driver().hasText("100 Zyn Caps"));
}

}  // namespace
