// The Use Zyn Caps screen: which rows the balance opens, a purchase, and a bonus serving one game.
#include <gtest/gtest.h>

#include "engine/widget/button.hpp"
#include "tests/game/virarivi/zyncaps_device.hpp"

namespace {

using capstest::CapsDevice;
using lintrel::UseZynCapsScene;

// Fetches the scene anew at each call; it has to be loaded already, so each test shows the screen
// first.
UseZynCapsScene& screen(CapsDevice& d) { return d.loaded<UseZynCapsScene>("virarivi.usezyncaps"); }

// A balance and whether it opens rows 1, 2 and 3, in that order. Row 0 is left out because it is
// open at any of these balances.
struct BalanceCase {
  long long caps;
  bool speedRun, constantPower, circleShuffle;
};

class UseZynCapsRows : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(UseZynCapsRows, TheBalanceOpensTheRowsItCovers) {
  CapsDevice device;
  device.setBalance(GetParam().caps);
  device.show("virarivi.usezyncaps");
  auto& s = screen(device);
  EXPECT_TRUE(s.rowEnabled(0)) << "Roll For Rewards is always open";
  const bool expected[] = {GetParam().speedRun, GetParam().constantPower, GetParam().circleShuffle};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(s.rowEnabled(i), expected[i - 1]) << "row " << i;
    // Tile and action button dim together: both at 1 when the row is open, both at 0.3 when it is
    // closed.
    EXPECT_FLOAT_EQ(s.row(i).tile->alpha, expected[i - 1] ? 1.f : 0.3f);
    EXPECT_FLOAT_EQ(s.row(i).action->alpha, s.row(i).tile->alpha);
  }
}

// The balances stand on either side of each price: 4 and 5 for the shuffle, 9 and 10 for constant
// power, 14 and 15 for the speed run. A comparison with > in place of >= would fail at 5, 10 and
// 15. The lambda builds names such as "15caps", which must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(, UseZynCapsRows,
                         ::testing::Values(BalanceCase{0, false, false, false}, BalanceCase{4, false, false, false},
                                           BalanceCase{5, false, false, true}, BalanceCase{9, false, false, true},
                                           BalanceCase{10, false, true, true}, BalanceCase{14, false, true, true},
                                           BalanceCase{15, true, true, true}),
                         [](const auto& info) { return std::to_string(info.param.caps) + "caps"; });

TEST(UseZynCaps, BuyingShuffleTakesItsPriceAndWaitsForTheNextGame) {
  CapsDevice device;
  device.setBalance(20);
  device.show("virarivi.usezyncaps");
  device.tapCentre(*screen(device).row(3).action);
  device.wait(300);
  // 20 less the shuffle's price of 5.
  EXPECT_EQ(device.balance(), 15);
  EXPECT_EQ(device.global("shuffleThisGame"), true);
  EXPECT_EQ(device.current(), "virarivi.virariviplaytype");
  device.nav().navigate("virarivi.usezyncaps");
  device.wait(300);
  // The 15 caps left would pay for another shuffle, so this row is closed by the waiting bonus and
  // not by the balance. Row 1 costs exactly 15 and stays open, so a waiting bonus closes its own
  // row only.
  EXPECT_FALSE(screen(device).rowEnabled(3)) << "one shuffle waits at a time";
  EXPECT_TRUE(screen(device).rowEnabled(1));
}

TEST(UseZynCaps, AllThreeBonusesServeOneGameAndCanThenBeBoughtAgain) {
  CapsDevice device;
  device.setBalance(60);
  for (int row = 1; row <= 3; ++row) {
    // A purchase leads away from this screen, so each pass has to come back to it.
    device.nav().navigate("virarivi.usezyncaps");
    device.wait(300);
    // Taps the tile, where the shuffle test taps the action button: either one buys.
    device.tapCentre(*screen(device).row(row).tile);
    device.wait(300);
  }
  // 60 - 15 - 10 - 5 = 30. That still covers the dearest row, so when the rows open again at the
  // end it can only be because the bonuses were taken.
  EXPECT_EQ(device.balance(), 30);
  // The career board takes them as a game starts.
  auto taken = lintrel::takeNextGameBonuses(device.lib());
  EXPECT_EQ(taken.size(), 3u);
  EXPECT_TRUE(lintrel::takeNextGameBonuses(device.lib()).empty()) << "a bonus serves one game";
  device.nav().navigate("virarivi.usezyncaps");
  device.wait(300);
  for (int row = 1; row <= 3; ++row) EXPECT_TRUE(screen(device).rowEnabled(row));
}

TEST(UseZynCaps, RollForRewardsLeadsToTheMachineAndBackLeadsHome) {
  CapsDevice device;
  // With nothing to spend, the way to the machine must still be open.
  device.setBalance(0);
  device.show("virarivi.usezyncaps");
  ASSERT_TRUE(device.tapText("Roll For Rewards"));
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.usezyncaps") << "the title is no button";
  device.tapCentre(*screen(device).row(0).action);
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.slots");
  device.nav().navigate("virarivi.usezyncaps");
  device.wait(300);
  ASSERT_TRUE(device.tapText("Back"));
  device.wait(300);
  EXPECT_EQ(device.current(), "virarivi.virariviplaytype");
}

}  // namespace
