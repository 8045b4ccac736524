/*
 * Spends and refunds perk and revision points on profile records in memory, and checks that points
 * are neither made nor lost on the way. The spending tests build a record from JSON with
 * fromStored, then hand it to calls that change it in place and return whether they did. Tables
 * pin the edges, while seeded random runs check after each press that points spent and points left
 * still add up. The award hints at the end depend on a level alone and need no record.
 */
#include "game/libraries/virariviprofile/point_spending.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <random>

#include "game/libraries/perks/perks.hpp"
#include "game/libraries/revisions/revisions.hpp"
#include "game/libraries/virariviprofile/keys.hpp"

namespace {

namespace vp = lintrel::virariviprofile;
namespace rv = lintrel::revisions;
using nlohmann::json;

TEST(PerkSpending, SwitchesOnlyWhileAPointIsLeftAndRefundsInFull) {
  struct Case {
    json profile;
    const char* perk;
    bool on;             // switch on (true) or off
    bool accepted;
    long long balanceAfter;
  };
  // A perk costs one point. A negative or absent balance counts as 0 and buys nothing, and a perk
  // already on is refused even with 2 points left, so it cannot be paid for twice. Switching off
  // gives the point back only if the perk was on.
  const Case cases[] = {
      {{{vp::perkPointsBalance, 0}}, lintrel::perks::bonusTime, true, false, 0},
      {{{vp::perkPointsBalance, 1}}, lintrel::perks::bonusTime, true, true, 0},
      {{{vp::perkPointsBalance, -3}}, lintrel::perks::bonusTime, true, false, 0},
      {json::object(), lintrel::perks::bonusTime, true, false, 0},
      {{{vp::perkPointsBalance, 2}, {vp::perks, {{"bonusTime", 1}}}}, lintrel::perks::bonusTime, true, false, 2},
      {{{vp::perkPointsBalance, 0}, {vp::perks, {{"bonusTime", 1}}}}, lintrel::perks::bonusTime, false, true, 1},
      {{{vp::perkPointsBalance, 0}, {vp::perks, {{"bonusTime", 0}}}}, lintrel::perks::bonusTime, false, false, 0},
      {{{vp::perkPointsBalance, 0}}, lintrel::perks::bonusTime, false, false, 0},
  };
  for (const Case& c : cases) {
    lintrel::ProfileRecord p = lintrel::ProfileRecord::fromStored(c.profile);
    // Taken after the read, so the comparison for a refusal shows only what the switch did, not
    // what reading changed.
    const json before = p.toJson();
    const bool accepted = c.on ? vp::switchPerkOn(p, c.perk) : vp::switchPerkOff(p, c.perk);
    EXPECT_EQ(accepted, c.accepted) << before.dump();
    EXPECT_EQ(vp::perkPoints(p), c.balanceAfter) << before.dump();
    if (!accepted) {
      EXPECT_EQ(p.toJson(), before) << "a refusal leaves the profile as it was";
    } else {
      EXPECT_EQ(p.toJson()[vp::perks][c.perk], c.on ? 1 : 0) << "switched off is stored as 0";
    }
  }
}

TEST(PerkSpending, NoSequenceOfSwitchesSpendsMoreThanTheBalance) {
  // A fixed seed repeats the same presses in each run, so a failure can be reproduced.
  std::mt19937 random(26);
  auto p = lintrel::ProfileRecord::fromStored({{vp::perkPointsBalance, 3}, {vp::perks, {{"bonusTime", 1}}}});
  // Three points in the balance and one held by bonusTime, which starts switched on.
  const long long total = 4;
  for (int i = 0; i < 2000; ++i) {
    const char* perk = lintrel::perks::all[random() % lintrel::perks::all.size()];
    (random() % 2) ? vp::switchPerkOn(p, perk) : vp::switchPerkOff(p, perk);
    long long on = 0;
    for (const char* k : lintrel::perks::all) on += p.perkOn(k);
    // Checked on the field itself, because perkPoints gives 0 for a negative balance and would
    // hide an overspend.
    ASSERT_GE(p.perkPointsBalance, 0);
    ASSERT_EQ(on + vp::perkPoints(p), total);
  }
}

TEST(RevisionSpending, EachRevisionReachesItsHighCapInItsStepsAndComesBackExactly) {
  struct Case {
    const char* key;
    int steps;
    // The value after the first raise, low cap included, so it is not always the size of a step.
    double oneStep;
  };
  const Case cases[] = {{rv::dropspeed, 10, 102},  {rv::bombchance, 20, 5.5}, {rv::bonuspoints, 50, 0.1},
                        {rv::switchreduce, 30, 0.1}, {rv::extratime, 25, 0.2}, {rv::bonusexp, 50, 0.1}};
  for (const Case& c : cases) {
    const rv::Detail& r = *rv::find(c.key);
    // The longest climb takes 50 steps, so with 200 points it is the high cap that ends each
    // climb, not the balance.
    auto p = lintrel::ProfileRecord::fromStored({{vp::revisionPointsBalance, 200}});
    EXPECT_FALSE(vp::canLowerRevision(p, r)) << c.key << " starts at its low cap";
    EXPECT_FALSE(vp::lowerRevision(p, r)) << c.key;
    // Holds the starting value too, so its size is one more than the number of raises.
    std::vector<double> seen{vp::currentRevision(p, r)};
    while (vp::raiseRevision(p, r)) seen.push_back(vp::currentRevision(p, r));
    EXPECT_EQ(static_cast<int>(seen.size()) - 1, c.steps) << c.key;
    EXPECT_EQ(seen[1], c.oneStep) << c.key;
    EXPECT_EQ(seen.back(), r.highcap) << c.key;
    EXPECT_EQ(vp::revisionPoints(p), 200 - c.steps) << c.key;
    EXPECT_FALSE(vp::canRaiseRevision(p, r)) << c.key << " at its high cap";
    // Back down, every value is exactly the one it had on the way up.
    for (int i = c.steps - 1; i >= 0; --i) {
      ASSERT_TRUE(vp::lowerRevision(p, r)) << c.key;
      EXPECT_EQ(vp::currentRevision(p, r), seen[i]) << c.key << " step " << i;
      EXPECT_EQ(rv::display(r, vp::currentRevision(p, r)), rv::display(r, seen[i]));
    }
    EXPECT_EQ(p.revisions[c.key], r.lowcap) << c.key;
    EXPECT_EQ(vp::revisionPoints(p), 200) << c.key;
  }
}

TEST(RevisionSpending, ThreeTenthsShowWithoutDustAndTheBalanceLimitsTheSteps) {
  const rv::Detail& r = *rv::find(rv::bonuspoints);
  auto p = lintrel::ProfileRecord::fromStored({{vp::revisionPointsBalance, 3}});
  std::vector<std::string> shown;
  while (vp::raiseRevision(p, r)) shown.push_back(rv::display(r, vp::currentRevision(p, r)));
  EXPECT_EQ(shown, (std::vector<std::string>{"0.1%", "0.2%", "0.3%"}));
  // Compared exactly: adding 0.1 three times in doubles gives 0.30000000000000004, which would
  // fail here.
  EXPECT_EQ(p.revisions[rv::bonuspoints], 0.3);
  EXPECT_EQ(vp::revisionPoints(p), 0);
  // The balance is spent, so even revisions still below their high caps refuse.
  for (const rv::Detail& other : rv::details) EXPECT_FALSE(vp::canRaiseRevision(p, other)) << other.name;
  while (vp::lowerRevision(p, r)) {
  }
  EXPECT_EQ(p.revisions[rv::bonuspoints], 0.0);
  EXPECT_EQ(vp::revisionPoints(p), 3);
}

TEST(RevisionSpending, StoredValuesOutsideTheCapsNeverMintPoints) {
  const rv::Detail& r = *rv::find(rv::switchreduce);
  struct Case {
    json stored;
    double reads;
  };
  // Values beyond a cap read as that cap, and text or null reads as the low cap.
  const Case cases[] = {{-2, 0}, {99, 3}, {"x", 0}, {nullptr, 0}};
  for (const Case& c : cases) {
    auto p = lintrel::ProfileRecord::fromStored({{vp::revisionPointsBalance, 0}, {vp::revisions, {{rv::switchreduce, c.stored}}}});
    EXPECT_EQ(vp::currentRevision(p, r), c.reads) << c.stored.dump();
    int refunds = 0;
    while (vp::lowerRevision(p, r)) ++refunds;
    // From 99, read as 3, steps of 0.1 give back 30 points; lowering from 99 itself would give
    // back hundreds.
    EXPECT_LE(refunds, 30) << "no more points back than the grid holds";
  }
}

TEST(RevisionSpending, RandomPressesKeepThePointsAndTheCaps) {
  std::mt19937 random(106);
  // Fewer points than bonuspoints alone can take, and about two presses in three raise, so the run
  // also meets an empty balance.
  auto p = lintrel::ProfileRecord::fromStored({{vp::revisionPointsBalance, 40}});
  for (int i = 0; i < 5000; ++i) {
    const rv::Detail& r = rv::details[random() % rv::details.size()];
    (random() % 3) ? vp::raiseRevision(p, r) : vp::lowerRevision(p, r);
    long long spent = 0;
    for (const rv::Detail& d : rv::details) {
      const double v = vp::currentRevision(p, d);
      ASSERT_GE(v, d.lowcap);
      ASSERT_LE(v, d.highcap);
      // Rounded, not truncated: 0.3 / 0.1 is just under 3 in doubles and would lose a point.
      spent += std::llround((v - d.lowcap) / d.increment);
    }
    ASSERT_GE(vp::revisionPoints(p), 0);
    ASSERT_EQ(spent + vp::revisionPoints(p), 40);
  }
}

TEST(AwardHints, NameTheNextAwardUntilTheLast) {
  // A level that brings an award already names the one after it: 3 points to 7, and 12 to the two
  // at 20. From 20 on nothing is left to name.
  const std::pair<long long, const char*> perkHints[] = {
      {1, "(next at level 3)"},  {2, "(next at level 3)"},  {3, "(next at level 7)"},
      {6, "(next at level 7)"},  {7, "(next at level 12)"}, {12, "(next two at level 20)"},
      {19, "(next two at level 20)"}, {20, ""},             {40, ""}};
  for (auto [level, hint] : perkHints) EXPECT_EQ(vp::nextPerkAwardHint(level), hint) << level;
  EXPECT_EQ(vp::nextRevisionAwardHint(1), "(next at level 2)");
  EXPECT_EQ(vp::nextRevisionAwardHint(39), "(next at level 40)");
  EXPECT_EQ(vp::nextRevisionAwardHint(40), "");
  // A damaged stored level names the award as the level shown, 1 to 40, would.
  for (long long stored : {LLONG_MIN, -5LL, 0LL}) {
    EXPECT_EQ(vp::nextPerkAwardHint(stored), "(next at level 3)") << stored;
    EXPECT_EQ(vp::nextRevisionAwardHint(stored), "(next at level 2)") << stored;
  }
  EXPECT_EQ(vp::nextPerkAwardHint(LLONG_MAX), "");
  // One more than LLONG_MAX does not fit, so the level has to be bounded before a next one is
  // worked out.
  EXPECT_EQ(vp::nextRevisionAwardHint(LLONG_MAX), "");
}

}  // namespace
