// The slot machine's draw and prizes: the trial order, the weights and the clock-second reseeding,
// what each prize credits, and the reels' plates.
#include <gtest/gtest.h>

#include <set>

#include "game/main/basic/edition.hpp"
#include "game/main/premium/edition.hpp"
#include "tests/game/virarivi/zyncaps_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using capstest::CapsDevice;
using lintrel::SlotPrize;
using lintrel::SlotPrizeTable;
using nlohmann::json;

// Returns a reference into the table, so the table must outlive it. An unknown key throws and
// fails the test at once, rather than letting it run on with a wrong prize.
const SlotPrize& row(const SlotPrizeTable& t, const std::string& key) {
  for (auto& p : t.trials)
    if (p.key == key) return p;
  throw std::runtime_error("no prize " + key);
}

TEST(SlotTables, EveryShownPrizeCanBeWonAndHigherOddsComeFirst) {
  for (const SlotPrizeTable* t : {&lintrel::basic::slotPrizeTable(), &lintrel::premium::slotPrizeTable()}) {
    // Starting from N also checks that the first weight is no larger than the range of the draw.
    // Equal weights may follow each other.
    int previous = t->N;
    for (auto& p : t->trials) {
      EXPECT_GT(p.weight, 0) << p.key;
      EXPECT_LE(p.weight, previous) << p.key << " is tried after a lower chance";
      previous = p.weight;
      // The two sides agree only when a prize has caps and no games, or games and no caps.
      EXPECT_EQ(p.caps > 0, p.expGames == 0) << p.key << " credits exactly one thing";
    }
  }
  EXPECT_EQ(lintrel::basic::slotPrizeTable().trials.size(), 6u);
  EXPECT_EQ(lintrel::premium::slotPrizeTable().trials.size(), 9u);
}

TEST(SlotTables, TheOddsOverlayStatesTheDrawsOwnChances) {
  CapsDevice free;
  // The lines are not in trial order: the 20% prize stands fourth here, while the trials run from
  // the highest weight down.
  EXPECT_EQ(free.slots().oddsLines(),
            (std::vector<std::string>{"5 Zyn Caps: 10%", "20 Zyn Caps: 4%", "50 Zyn Caps: 1%", "2 Game 2x Exp: 20%",
                                      "5 Game 2x Exp: 10%", "10 Game 2x Exp: 5%"}));
  CapsDevice pro(lintrel::premium::edition());
  EXPECT_EQ(pro.slots().oddsLines(),
            (std::vector<std::string>{"5 Zyn Caps: 10%", "20 Zyn Caps: 4%", "50 Zyn Caps: 2%", "2 Game 2x Exp: 20%",
                                      "5 Game 2x Exp: 10%", "10 Game 2x Exp: 5%", "100 Zyn Caps: 1%",
                                      "200 ZynCaps: 0.75%", "500 Zyn Caps: 0.50%"}));
}

// What the draw must give at a clock second: each trial reseeds with the second plus 0, 10, 20 ...
std::optional<std::string> expectedDraw(const SlotPrizeTable& t, std::int64_t second) {
  eng::Random r;
  double offset = 0;
  // At second 1000 the trials are seeded with 1000, 1010, 1020 and so on. The offset grows with
  // the place in the table, so moving a prize changes what is drawn at a given second.
  for (auto& p : t.trials) {
    r.seed(static_cast<double>(second) + offset);
    offset += 10;
    // The comparison includes the weight itself: with N = 100, a weight of 100 wins for certain
    // and a weight of 0 does not win, as the test of certain trials below requires.
    if (r.upTo(t.N) <= p.weight) return p.key;
  }
  return std::nullopt;
}

TEST(SlotDraw, EachTrialReseedsFromTheClockSecondAndItsPlace) {
  CapsDevice device;
  const auto& table = lintrel::basic::slotPrizeTable();
  std::set<std::string> seen;
  // The clock moves on one second per round, so 2000 rounds try 2000 different seeds, and the
  // expected draw is worked out for the same second.
  for (int second = 0; second < 2000; ++second) {
    const auto expected = expectedDraw(table, device.now());
    const auto drawn = device.slots().oddsRoll();
    ASSERT_EQ(drawn, expected) << "at second " << device.now();
    // Within one second every draw is the same.
    ASSERT_EQ(device.slots().oddsRoll(), drawn);
    seen.insert(drawn.value_or("none"));
    device.app().device().shiftClock(1);
  }
  // Over half an hour every prize of the free machine comes up, and so do empty rolls.
  EXPECT_EQ(seen.size(), table.trials.size() + 1);
}

TEST(SlotDraw, TrialsRunInOrderAndACertainTrialEndsTheDraw) {
  CapsDevice device;
  const SlotPrize& a = row(lintrel::basic::slotPrizeTable(), "fivecaps");
  const SlotPrize& b = row(lintrel::basic::slotPrizeTable(), "fiftycaps");
  SlotPrize never = a, always = b, after = a;
  // The copies keep their keys except for the last, so "fiftycaps" can only come from the middle
  // trial. "later" would win as surely, and its absence shows that the draw stops at the first
  // win.
  never.weight = 0, always.weight = 100, after.key = "later", after.weight = 100;
  const SlotPrizeTable table{100, {never, always, after}, {"5_caps.png", "50_caps.png"}};
  device.slots().useTable(table);
  // Shifting the clock each time gives fresh seeds, so the result is not the luck of a single
  // second.
  for (int i = 0; i < 50; ++i, device.app().device().shiftClock(1)) EXPECT_EQ(device.slots().oddsRoll(), "fiftycaps");
  const SlotPrizeTable none{100, {never}, {"5_caps.png", "50_caps.png"}};
  device.slots().useTable(none);
  EXPECT_EQ(device.slots().oddsRoll(), std::nullopt);
}

TEST(SlotDraw, TheDrawLeavesTheDevicesGeneratorAlone) {
  CapsDevice a, b;
  a.slots().oddsRoll();
  a.slots().getRandomPlates();
  // Both devices start with the same sequence. Had the draw or the plates on the first one
  // reseeded or used the app's generator, its next numbers would differ from those of the
  // untouched device.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.app().random().next(), b.app().random().next());
}

struct PrizeCase {
  const char* key;
  long long caps;   // the balance after the win, from an absent balance (10)
  long long games;  // the double-experience count after the win, from absent
};

class SlotPrizes : public ::testing::TestWithParam<PrizeCase> {};

TEST_P(SlotPrizes, EachPrizeCreditsWhatItsNameSays) {
  CapsDevice device(lintrel::premium::edition());
  const SlotPrize& prize = row(lintrel::premium::slotPrizeTable(), GetParam().key);
  // With 100 the prize is certain, so roll() can be checked without regard to the clock; the test
  // of an empty roll passes 0 instead.
  const SlotPrizeTable table = capstest::onePrize(prize, 100);
  device.slots().useTable(table);
  device.setGlobal("zynCapBalance", 10);
  device.clearLog();
  EXPECT_EQ(device.slots().roll(), "assets/themes/material/slots/plates/" + prize.plate);
  EXPECT_EQ(device.balance(), GetParam().caps);
  // A caps prize must not even create the key: json() is null, which stands for an absent global
  // here, and a stored 0 would fail.
  EXPECT_EQ(device.global("activeExpBonusGamesRemaining"), GetParam().games ? json(GetParam().games) : json());
  EXPECT_EQ(device.analyticsEvents(), std::vector<std::string>{prize.event});
  EXPECT_EQ(device.countLog("### sound zyncapEarnedSound"), prize.caps > 0 ? 1 : 0);
}

// One case for each of the nine premium prizes, so a new prize needs its own line. The keys become
// test names, which GoogleTest wants unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, SlotPrizes,
                         ::testing::Values(PrizeCase{"fivecaps", 15, 0}, PrizeCase{"twentycaps", 30, 0},
                                           PrizeCase{"fiftycaps", 60, 0}, PrizeCase{"onehundredcaps", 110, 0},
                                           PrizeCase{"twohundredcaps", 210, 0}, PrizeCase{"fivehundredcaps", 510, 0},
                                           PrizeCase{"twogamexp", 10, 2}, PrizeCase{"fivegamexp", 10, 5},
                                           PrizeCase{"tengamexp", 10, 10}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST(SlotPrizesAdd, ADoubleExperienceWinAddsToWhatIsLeft) {
  CapsDevice device;
  const auto five = capstest::onePrize(row(lintrel::basic::slotPrizeTable(), "fivegamexp"), 100);
  const auto ten = capstest::onePrize(row(lintrel::basic::slotPrizeTable(), "tengamexp"), 100);
  device.slots().useTable(five);
  device.slots().roll();
  EXPECT_EQ(device.global("activeExpBonusGamesRemaining"), 5);
  device.slots().useTable(ten);
  device.slots().roll();
  // The games add up, 5 + 10 = 15; a win that overwrote the count would leave 10.
  EXPECT_EQ(device.global("activeExpBonusGamesRemaining"), 15);
}

TEST(SlotPrizesAdd, ARollWithoutAPrizeChangesNothing) {
  CapsDevice device;
  const auto none = capstest::onePrize(row(lintrel::basic::slotPrizeTable(), "fivecaps"), 0);
  device.slots().useTable(none);
  device.setBalance(7);
  // The snapshot is taken after the balance is set, and the whole document is compared, so any
  // stray write by the roll is caught.
  const json before = testing_support::storedGlobals(device.lib());
  device.clearLog();
  EXPECT_EQ(device.slots().roll(), std::nullopt);
  EXPECT_EQ(testing_support::storedGlobals(device.lib()), before);
  EXPECT_TRUE(device.analyticsEvents().empty());
}

TEST(SlotPlates, TheFirstTwoReelsNeverMatchAndEachMachineShowsItsOwnPlates) {
  for (bool pro : {false, true}) {
    CapsDevice device(pro ? lintrel::premium::edition() : lintrel::basic::edition());
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
      auto reels = device.slots().getRandomPlates();
      // Only the first two reels are compared; the third may repeat either of them.
      ASSERT_NE(reels[0], reels[1]);
      seen.insert(reels.begin(), reels.end());
    }
    // Every plate has to turn up within the 2000 spins, and none from the other machine's set:
    // nine for premium, six for basic, with the 500 caps plate as the telling one.
    EXPECT_EQ(seen.size(), pro ? 9u : 6u);
    EXPECT_EQ(seen.count("assets/themes/material/slots/plates/500_caps.png"), pro ? 1u : 0u);
    // Checks that the image of each plate seen exists, so a misspelled file name in a table fails
    // here.
    for (auto& plate : seen) EXPECT_TRUE(device.app().display().imageExists(plate)) << plate;
  }
}

}  // namespace
