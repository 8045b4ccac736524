/*
 * Pins down the fixed tables and small calculations behind the game's progress and results. No
 * device is needed: the tests call plain functions and read constants. Revisions move a value
 * between two caps in steps, level tables are looked up by level number, and a game record is a
 * JSON object from whose keys the result figures are worked out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/libraries/perks/perks.hpp"
#include "game/libraries/revisions/revisions.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virarivigame/record.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviprofile/level_tables.hpp"

namespace {

using nlohmann::json;
using namespace lintrel;
namespace vg = lintrel::virarivigame;
namespace vp = lintrel::virariviprofile;

TEST(Revisions, OneStepFromTheDefaultShowsDefaultPlusIncrementWithItsUnit) {
  struct Case {
    const char* name;
    const char* shown;
  };
  for (auto c : {Case{"dropspeed", "102%"}, Case{"bombchance", "5.5%"}, Case{"bonuspoints", "0.1%"},
                 Case{"switchreduce", "0.1s"}, Case{"extratime", "0.2s"}, Case{"bonusexp", "0.1%"}}) {
    auto* r = revisions::find(c.name);
    ASSERT_TRUE(r) << c.name;
    // stepUp returns an optional that is empty at the cap; its value can be taken here because
    // these defaults lie below their high caps. dropspeed goes from 100 in steps of 2, hence 102%.
    EXPECT_EQ(revisions::display(*r, *revisions::stepUp(*r, r->defaultValue)), c.shown);
  }
  EXPECT_FALSE(revisions::find("speed"));
}

TEST(Revisions, StepsStopAtTheCapsAndReadAsPlainDecimals) {
  auto& r = *revisions::find(revisions::bonuspoints);
  double v = r.defaultValue;
  EXPECT_FALSE(revisions::stepDown(r, v)) << "refused at the low cap";
  int steps = 0;
  // The loop ends when stepUp refuses at the high cap. Three plain additions of 0.1 give
  // 0.30000000000000004 as a double, yet "0.3%" has to be shown, and step 30 must read "3%"
  // without a decimal.
  while (auto next = revisions::stepUp(r, v)) {
    v = *next;
    if (++steps == 3) {
      EXPECT_EQ(revisions::display(r, v), "0.3%");
    }
    if (steps == 30) {
      EXPECT_EQ(revisions::display(r, v), "3%");
    }
  }
  EXPECT_EQ(steps, 50) << "0 to 5 in steps of 0.1";
  EXPECT_EQ(revisions::display(r, v), "5%");
  // Values summed in steps of 0.1 fall a hair short of the cap; they still count as at it.
  double summed = 0;
  for (int i = 0; i < 50; ++i) summed += 0.1;
  // The sum is about 4.999999999999998. An exact comparison with 5 would allow one more step, so
  // the cap needs some tolerance, and a step down from here must still show 4.9.
  EXPECT_FALSE(revisions::stepUp(r, summed));
  EXPECT_EQ(revisions::display(r, *revisions::stepDown(r, summed)), "4.9%");
  auto& drop = *revisions::find(revisions::dropspeed);
  EXPECT_FALSE(revisions::stepUp(drop, 120));
  EXPECT_EQ(*revisions::stepDown(drop, 120), 118);
}

TEST(Perks, TenKeysEachItsOwnName) {
  // Asserted first, because the reads of elements 0 and 9 below need ten entries.
  ASSERT_EQ(perks::all.size(), 10u);
  EXPECT_STREQ(perks::all[0], "bonusPoints");
  EXPECT_STREQ(perks::all[9], "multiRewardPointBonus");
  EXPECT_STREQ(perks::bonusTime, "bonusTime");
}

TEST(LevelTables, EveryLevelHasBoardValuesAndTheNoticeLinesFollowThem) {
  bool someEqual = false;
  for (int level = 1; level <= 45; ++level) {
    EXPECT_GE(vp::levelPointPercent(level), 100);
    EXPECT_GE(vp::levelPowerupBoost(level), 0);
    EXPECT_LE(vp::levelPowerupBoost(level), 100);
    EXPECT_LE(vp::levelZyncapBoost(level), 100);
    if (level > 1 && vp::levelPowerupBoost(level) == vp::levelPowerupBoost(level - 1)) someEqual = true;
  }
  EXPECT_TRUE(someEqual) << "some levels leave the power-up chance as it was";
  // The point percentage for 41 is that of S_MaxLevel, whereas levelRevisionPoints below gives
  // nothing for 41.
  EXPECT_EQ(vp::levelPointPercent(41), vp::levelPointPercent(S_MaxLevel));
  EXPECT_EQ(vp::levelPointPercent(14), 113);
  EXPECT_FALSE(vp::levelRevisionPoints(1));
  EXPECT_EQ(vp::levelRevisionPoints(2), 2);
  EXPECT_EQ(vp::levelRevisionPoints(10), 5);
  // The levels the perks screen's hint names: one point at 3, 7 and 12, two at 20, none elsewhere.
  for (int level = 1; level <= S_MaxLevel + 1; ++level) {
    const int expected = level == 20 ? 2 : (level == 3 || level == 7 || level == 12) ? 1 : 0;
    // value_or(0) treats a level without an entry like one with 0 points, so the two are not told
    // apart here.
    EXPECT_EQ(vp::levelPerkPoints(level).value_or(0), expected) << level;
  }
  EXPECT_FALSE(vp::levelRevisionPoints(41));
}

TEST(DialogStrings, FixedTextsStandAsGiven) {
  EXPECT_STREQ(vp::S_noInternet_Title, "Lintrel");
  // The space at the end belongs to the text: the comparison is exact, so trimming it fails the
  // test.
  EXPECT_STREQ(vp::S_abandoningMultiGame_Title, "Lintrel ");
  EXPECT_STREQ(vp::S_multiOppLeaveQueue_Title, "Lintrel ");
  EXPECT_STREQ(vp::S_rpBoostWarning_title, "Lintrel Extras Store");
  EXPECT_STREQ(vp::S_iapDisabled_Message,
               "Your device currently configured to not allow In-App purchases. Disable the In-app Purchases "
               "Restriction in your settings and try again.");
  EXPECT_STREQ(vp::S_incorrectDateTime_Message,
               "Unable to enable your boosts, please check to ensure the date and time settings on your device are "
               "correct.");
}

TEST(GameRecord, ResultFiguresFollowTheRecord) {
  json r{{vg::preliminaryScore, 52000}, {vg::bonusDropScore, 3000}, {vg::preliminaryExperience, 6325},
         {vg::bonusExperience, 10},     {vg::boostExperience, 5},     {vg::startTimestamp, 1000},
         {vg::endTimestamp, 1099},      {vg::bonusTimeGained, 12}};
  // 52000 + 3000; the next two are 6325 + 10 + 5 for the experience and 1099 - 1000 for the
  // length.
  EXPECT_EQ(vg::finalScore(r), 55000);
  EXPECT_EQ(vg::experience(r), 6340);
  EXPECT_EQ(vg::lengthSeconds(r), 99);
  // A fifth of the time gained, rounded to the nearest: 12 gives 2.4 and so 2, 13 gives 2.6 and so
  // 3, and 12.5 gives 2.5 and so 3.
  EXPECT_EQ(vg::bonusSeconds(r), 2);
  r[vg::bonusTimeGained] = 13;
  EXPECT_EQ(vg::bonusSeconds(r), 3);
  r[vg::bonusTimeGained] = 12.5;  // exactly half way rounds up
  EXPECT_EQ(vg::bonusSeconds(r), 3);
}

TEST(GameRecord, KeysAreTheirOwnNamesAndASoloRecordHasNoMatchKeys) {
  EXPECT_STREQ(vg::gameType, "gameType");
  EXPECT_STREQ(vg::previousELO, "previousELO");
  json solo = vg::newSoloRecord();
  EXPECT_EQ(solo, (json{{"gameType", "solovirarivi"}}));
  // A new solo record holds the game type and nothing else, so these keys must be absent, not
  // merely null or empty.
  for (const char* k : {vg::matchType, vg::opponentDetails, vg::roomId, vg::pauseTime, vg::matchDetails, vg::result})
    EXPECT_FALSE(solo.contains(k));
  EXPECT_EQ(S_multiPlayers(S_multiBattleRoyale), 20);
  EXPECT_EQ(S_multiPlayers(S_multiBestFive), 2);
  EXPECT_EQ(S_multiPlayers(S_soloGameType), 0);
}

}  // namespace
