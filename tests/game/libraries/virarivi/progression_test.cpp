/*
 * Checks what finishing a game does to experience, reward points, levels and history, and that an
 * interrupted booking is neither lost nor counted twice. A game passes through
 * completeProfileGame, which fills its figures into the caller's record, updates the profile and
 * the globals, and appends the record to the history. Expected values are worked from the score,
 * with rounding at each stage. The later tests make chosen writes fail and rely on a marker in the
 * globals, from which the next read of the globals completes the rest.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/libraries/perks/perks.hpp"
#include "game/libraries/virarivi/experience_gain.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/test_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;
using namespace lintrel;
namespace vp = lintrel::virariviprofile;
namespace vg = lintrel::virarivigame;

struct ProgressionTest : ::testing::Test {
  gametest::TestDevice device;
  Virarivi& lib = device.lib();

  // Every test starts with Ada as the current profile at level 1. Neither call creates the globals
  // file, which the test for an unknown profile depends on.
  void SetUp() override {
    lib.newProfile("Ada", "", BadgeItem{});
    lib.setCurrentProfile("Ada");
  }
  // Changes the stored profile and the library's array alike.
  void changeProfile(const std::function<void(json&)>& change) {
    json p = lib.getProfile("Ada")->toJson();
    change(p);
    lib.saveProfile(p);
  }
  // Changes the stored globals as a whole document, so keys that the change does not touch are
  // kept.
  void changeGlobals(const std::function<void(json&)>& change) {
    json g = testing_support::storedGlobals(lib);
    change(g);
    testing_support::plantGlobals(lib, g);
  }
  static json game(long long preliminary, long long bonusDrop, const char* type = S_soloGameType) {
    return json{{vg::gameType, type}, {vg::preliminaryScore, preliminary}, {vg::bonusDropScore, bonusDrop},
                {vg::startTimestamp, 1000}, {vg::endTimestamp, 1099}};
  }
  // The start of 0 and a length of one week put the boost's end far before the device's clock, and
  // still it counts in the games below. The end of a game goes by the disabled flag; expiry is not
  // judged there. Passing null leaves the flag out.
  static json boost(const char* type, double value, json disabled = false) {
    json b{{"boosttype", type}, {"boostvalue", value}, {"startTime", 0}, {"duration", 604800}};
    if (!disabled.is_null()) b["disabled"] = disabled;
    return b;
  }
};

// Figures read from the record after the game. The reward points are the total, with the bonus and
// boost parts already inside; the three experience figures are separate and add up to the gain.
struct Expected {
  long long bonusDropScore, preliminaryExperience, bonusExperience, boostExperience, rewardPoints, bonusRewardPoints,
      boostRewardPoints;
};

struct Case {
  const char* what;
  json perks;      // the profile's perks map
  json revisions;  // the profile's revisions map
  json boosts;     // the globals boosts list
  long long doubleGames;
  const char* type;
  Expected expected;
};

// All cases score 52000 + 3000 = 55000. Experience is 5500, times 1.15 = 6325. Reward points are
// 27.5, rounded to 28, times 1.15 = 32.2, rounded to 32. With bonuspoints 5 the drop score grows
// by 2600, 5 % of 52000; the new total of 57600 gives 28.8, then 29, then 33, and 2 more make 35.
// Experience stays at 6325, so it is taken from the score before that bonus.
TEST_F(ProgressionTest, EachRuleOfTheEndOfGameGivesItsFigures) {
  const json none = json::object();
  const json noBoosts = json::array();
  const std::vector<Case> cases = {
      {"no perks, revisions or boosts", none, none, noBoosts, 0, S_soloGameType, {3000, 6325, 0, 0, 32, 0, 0}},
      {"revision bonuspoints 5", none, {{"bonuspoints", 5}}, noBoosts, 0, S_soloGameType, {5600, 6325, 0, 0, 35, 2, 0}},
      {"revision bonuspoints 5 and perk bonusRewardPoints", {{"bonusRewardPoints", 1}}, {{"bonuspoints", 5}}, noBoosts,
       0, S_soloGameType, {5600, 6325, 0, 0, 40, 7, 0}},
      {"perk bonusPoints", {{"bonusPoints", 1}}, none, noBoosts, 0, S_soloGameType, {4100, 6325, 0, 0, 32, 0, 0}},
      {"revision bonusexp 5 with a two-times game", none, {{"bonusexp", 5}}, noBoosts, 1, S_soloGameType,
       {3000, 12650, 316, 0, 32, 0, 0}},
      {"perk bonusExperience", {{"bonusExperience", 1}}, none, noBoosts, 0, S_soloGameType, {3000, 6325, 316, 0, 32, 0, 0}},
      {"a perk switched off", {{"bonusExperience", 0}, {"extraBombChance", 1}}, none, noBoosts, 0, S_soloGameType,
       {3000, 6325, 0, 0, 32, 0, 0}},
      {"100 % points and 50 % experience boosts", none, none,
       {boost("points", 1), boost("experience", 0.5)}, 0, S_soloGameType, {3000, 6325, 0, 3163, 64, 0, 32}},
      {"a boost without its disabled flag", none, none, {boost("points", 1, nullptr)}, 0, S_soloGameType,
       {3000, 6325, 0, 0, 32, 0, 0}},
      {"a disabled boost", none, none, {boost("experience", 1, true)}, 0, S_soloGameType, {3000, 6325, 0, 0, 32, 0, 0}},
      {"two points boosts, the second on the first", none, none, {boost("points", 0.5), boost("points", 1)}, 0,
       S_soloGameType, {3000, 6325, 0, 0, 96, 0, 48}},
      {"two experience boosts, the later wins", none, none, {boost("experience", 0.5), boost("experience", 1)}, 0,
       S_soloGameType, {3000, 6325, 0, 6325, 32, 0, 0}},
      {"match perks on a match game of any kind", {{"multiExperienceBonus", 1}, {"multiRewardPointBonus", 1}}, none,
       noBoosts, 0, S_multiDeathMatch, {3000, 6325, 633, 0, 37, 5, 0}},
      {"match perks on a best of five turn", {{"multiRewardPointBonus", 1}}, none, noBoosts, 0, S_multiBestFive,
       {3000, 6325, 0, 0, 37, 5, 0}},
      {"match perks on the multiplayer game type", {{"multiExperienceBonus", 1}, {"multiRewardPointBonus", 1}}, none,
       noBoosts, 0, S_multiplayerGameType, {3000, 6325, 633, 0, 37, 5, 0}},
  };
  // The fixture's own device is left aside: a new one per case keeps balances, counters and
  // history from carrying over. For the two-times game the base experience doubles to 12650, while
  // its 5 % bonus of 316 is still taken from the undoubled 6325. Two points boosts build on each
  // other, 32 to 48 to 96, and the boost field keeps the last step, 48; two experience boosts do
  // not, and the later one stands.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    gametest::TestDevice fresh(basic::edition());
    auto& l = fresh.lib();
    l.newProfile("Ada", "", BadgeItem{});
    json p = l.getProfile("Ada")->toJson();
    p[vp::perks] = c.perks;
    p[vp::revisions] = c.revisions;
    l.saveProfile(p);
    json g = testing_support::storedGlobals(l);
    g[globals::boosts] = c.boosts;
    g[globals::rewardPointBalance] = 100;
    // Planted only when the case has such games, so the other cases also cover a globals document
    // in which the test has not set the counter.
    if (c.doubleGames) g[globals::activeExpBonusGamesRemaining] = c.doubleGames;
    testing_support::plantGlobals(l, g);

    json record = game(52000, 3000, c.type);
    l.completeProfileGame("Ada", record);
    const Expected& e = c.expected;
    EXPECT_EQ(record[vg::bonusDropScore], e.bonusDropScore);
    EXPECT_EQ(record[vg::preliminaryExperience], e.preliminaryExperience);
    EXPECT_EQ(record[vg::bonusExperience], e.bonusExperience);
    EXPECT_EQ(record[vg::boostExperience], e.boostExperience);
    EXPECT_EQ(record[vg::rewardPoints], e.rewardPoints);
    EXPECT_EQ(record[vg::bonusRewardPoints], e.bonusRewardPoints);
    EXPECT_EQ(record[vg::boostRewardPoints], e.boostRewardPoints);

    json after = testing_support::storedGlobals(l);
    EXPECT_EQ(after[globals::rewardPointBalance], 100 + e.rewardPoints);
    EXPECT_EQ(after[globals::rpEarned], e.rewardPoints);
    if (c.doubleGames) {
      EXPECT_EQ(after[globals::activeExpBonusGamesRemaining], c.doubleGames - 1);
    }
    json saved = l.getProfile("Ada")->toJson();
    // The three parts are summed to check the profile. The drop score is not among them, since it
    // is a score and not experience.
    long long gained = e.preliminaryExperience + e.bonusExperience + e.boostExperience;
    EXPECT_EQ(saved[vp::cumulativeExperience], gained);
    EXPECT_EQ(saved[vp::experienceForLevel], gained);
    EXPECT_EQ(saved[vp::highestScore], 55000) << "before the score bonuses";
    EXPECT_EQ(saved[vp::totalPoints], 55000);
    EXPECT_EQ(saved[vp::gamesPlayed], 1);
    // Only the exact solo and multiplayer types raise their own counter. The other match types
    // count in the total number of games and nowhere else.
    EXPECT_EQ(saved[vp::soloGamesPlayed], std::string(c.type) == S_soloGameType ? 1 : 0);
    EXPECT_EQ(saved[vp::multiplayerGamesPlayed], std::string(c.type) == S_multiplayerGameType ? 1 : 0);
    EXPECT_EQ(saved[vp::previousLevelExperience], 0);
    EXPECT_EQ(fresh.push().lastTag(tags::careerGamesPlayed), "1");
    auto history = l.getHistory("Ada");
    ASSERT_TRUE(history);
    // The stored entry equals the caller's record, so the figures must be complete in the record
    // before it is appended.
    EXPECT_EQ(history->back().toJson(), record);
  }
}

TEST_F(ProgressionTest, RoundingIsToTheNearestWithHalvesUp) {
  // 1,000 points: 100 experience, then 115; 0.5 reward points round up to 1, then 1.15 to 1.
  json record = game(1000, 0);
  lib.completeProfileGame("Ada", record);
  EXPECT_EQ(record[vg::preliminaryExperience], 115);
  EXPECT_EQ(record[vg::rewardPoints], 1);
  // 3,000 points: 1.5 reward points round up to 2, then 2.3 to 2; 345 experience.
  json second = game(3000, 0);
  lib.completeProfileGame("Ada", second);
  EXPECT_EQ(second[vg::rewardPoints], 2);
  EXPECT_EQ(second[vg::preliminaryExperience], 345);
}

// Level 1 ends at 40000. The game brings 39000 + 6325 = 45325, and the 5325 above the threshold
// carries over to level 2. The count of games at this level and the earlier experience return to
// 0. Level 2 pays two revision points and no perk point.
TEST_F(ProgressionTest, ALevelUpAtItsThresholdPaysTheLevelAwards) {
  changeProfile([](json& p) {
    p[vp::experienceForLevel] = 39000;
    p[vp::gamesPlayedThisLevel] = 4;
  });
  json record = game(52000, 3000);
  lib.completeProfileGame("Ada", record);
  json p = lib.getProfile("Ada")->toJson();
  EXPECT_EQ(p[vp::level], 2);
  EXPECT_EQ(p[vp::experienceForLevel], 39000 + 6325 - 40000);
  EXPECT_EQ(p[vp::previousLevelExperience], 0);
  EXPECT_EQ(p[vp::gamesPlayedThisLevel], 0);
  EXPECT_EQ(p[vp::revisionPointsBalance], 2);
  EXPECT_EQ(p[vp::perkPointsBalance], 0);
  EXPECT_EQ(device.push().lastTag(tags::careerLevel), "2");
}

// The record says whether its game raised the level; a profile whose experience toward its level
// stood at 0 before a game is no new level by that alone.
TEST_F(ProgressionTest, TheRecordTellsWhetherItsGameRaisedTheLevel) {
  json first = game(100, 0);
  lib.completeProfileGame("Ada", first);
  EXPECT_EQ(first[vg::levelRaised], false) << "a first game that stays at level 1";
  // Experience of 0 at the start of a game also occurs without a level having just been reached.
  // This state makes previousLevelExperience 0 after an ordinary game, so that field cannot stand
  // in for the flag.
  changeProfile([](json& p) {
    p[vp::level] = 2;
    p[vp::experienceForLevel] = 0;
  });
  json fromZero = game(100, 0);
  lib.completeProfileGame("Ada", fromZero);
  EXPECT_EQ(lib.getProfile("Ada")->toJson().at(vp::previousLevelExperience), 0);
  EXPECT_EQ(fromZero[vg::levelRaised], false) << "no level reached, whatever the marker says";
  // Level 2 ends at 60000: 59990 + 115 = 60105 reaches level 3.
  changeProfile([](json& p) { p[vp::experienceForLevel] = 59990; });
  json raising = game(1000, 0);
  lib.completeProfileGame("Ada", raising);
  EXPECT_EQ(lib.getProfile("Ada")->toJson().at(vp::level), 3);
  EXPECT_EQ(raising[vg::levelRaised], true);
  auto history = lib.getHistory("Ada");
  ASSERT_TRUE(history);
  EXPECT_EQ(history->back().toJson()[vg::levelRaised], true) << "the stored record keeps the flag";
}

// The stored 140000 covers two thresholds, but one game takes off just the first: 140000 - 60000 =
// 80000 at level 3. The next game adds nothing and still raises the level, because experience
// equal to the threshold is enough. That leaves 0 at level 4.
TEST_F(ProgressionTest, AtMostOneLevelAGameAndTheRestCarriesOver) {
  changeProfile([](json& p) {
    p[vp::level] = 2;
    p[vp::experienceForLevel] = 60000 + 80000;  // past the thresholds of levels 2 and 3
  });
  json first = game(0, 0);
  lib.completeProfileGame("Ada", first);
  json p = lib.getProfile("Ada")->toJson();
  EXPECT_EQ(p[vp::level], 3);
  EXPECT_EQ(p[vp::experienceForLevel], 80000);
  EXPECT_EQ(p[vp::perkPointsBalance], 1) << "level 3 grants a perk point";
  json second = game(0, 0);
  lib.completeProfileGame("Ada", second);
  p = lib.getProfile("Ada")->toJson();
  EXPECT_EQ(p[vp::level], 4) << "a game scoring nothing raises it again";
  EXPECT_EQ(p[vp::experienceForLevel], 0);
  EXPECT_EQ(p[vp::perkPointsBalance], 1) << "level 4 grants no perk point";
}

TEST_F(ProgressionTest, WithTheSaveFlagOffNothingIsWrittenButTheRecordAndArrayChange) {
  // One two-times game remains. It doubles the experience of this unsaved game to 12650, yet the
  // counter on disk must still read 1 afterwards.
  changeGlobals([](json& g) { g[globals::activeExpBonusGamesRemaining] = 1; });
  json globalsBefore = device.onDisk(File_globals);
  json profilesBefore = device.onDisk(File_profiles);
  // Taken before the game so that the change can be seen through it: the booking alters the record
  // held in the array, not a copy of it.
  auto current = lib.getCurrentProfile();
  json record = game(52000, 3000);
  lib.completeProfileGame("Ada", record, false);
  EXPECT_EQ(record[vg::preliminaryExperience], 12650);
  EXPECT_EQ(device.onDisk(File_globals), globalsBefore);
  EXPECT_EQ(device.onDisk(File_profiles), profilesBefore);
  EXPECT_FALSE(device.exists(File_soloHistory));
  EXPECT_EQ(current->cumulativeExperience, 12650) << "the caller's current profile holds the change";
  EXPECT_TRUE(device.app->log().contains("### game data save disabled, not updating globals."));
  EXPECT_TRUE(device.app->log().contains("### game data save disabled, not saving history."));
  // The unsaved result is not discarded. A caller that saves this record later writes the gained
  // experience to disk.
  lib.saveProfile(*current);
  EXPECT_EQ(device.onDisk(File_profiles)[0][vp::cumulativeExperience], 12650);
}

TEST_F(ProgressionTest, AMatchTurnCountsOnlyInGamesPlayed) {
  json record = game(1000, 0, S_multiRankedBuyIn);
  lib.completeProfileGame("Ada", record);
  json p = lib.getProfile("Ada")->toJson();
  EXPECT_EQ(p[vp::gamesPlayed], 1);
  EXPECT_EQ(p[vp::soloGamesPlayed], 0);
  EXPECT_EQ(p[vp::multiplayerGamesPlayed], 0);
}

TEST_F(ProgressionTest, TheHistoryStaysAtFiftyWithTheNewGameLast) {
  json games = json::array();
  // Old entries that hold nothing but an end time, 100 to 149. The new game ends at 1099, so
  // trimming to fifty removes the one at 100.
  for (int i = 0; i < 50; ++i) games.push_back(json{{vg::endTimestamp, 100 + i}});
  device.putOnDisk(File_soloHistory, json{{"Ada", games}});
  json record = game(1000, 0);
  lib.completeProfileGame("Ada", record);
  auto history = lib.getHistory("Ada");
  ASSERT_EQ(history->size(), 50u);
  EXPECT_EQ((*history)[0].endTimestamp, 101);
  EXPECT_EQ(history->back().toJson(), record);
}

// The lookup has to fail before anything is booked: the caller's record gains no figures, and
// neither the globals nor the history file comes into being.
TEST_F(ProgressionTest, AnUnknownProfileBooksNothing) {
  json record = game(1000, 0);
  lib.completeProfileGame("Nobody", record);
  EXPECT_FALSE(record.contains(vg::rewardPoints));
  EXPECT_FALSE(device.exists(File_globals));
  EXPECT_FALSE(device.exists(File_soloHistory));
}

TEST_F(ProgressionTest, AFailedWriteAtAnyStepLeavesEveryDocumentWhole) {
  // A first successful game creates all three documents, so the loop compares real content and not
  // absent files.
  json record = game(1000, 0);
  lib.completeProfileGame("Ada", record);
  for (auto step : {eng::WriteStep::OpenTemp, eng::WriteStep::Write, eng::WriteStep::Flush, eng::WriteStep::Sync,
                    eng::WriteStep::Rename}) {
    SCOPED_TRACE(eng::writeStepName(step));
    json before[3] = {device.onDisk(File_globals), device.onDisk(File_profiles), device.onDisk(File_soloHistory)};
    // Without a document name the failure hits every write, so even the first write of the booking
    // is lost and the other documents must not run ahead of it.
    device.docs().failAt(step);
    json next = game(5000, 0);
    lib.completeProfileGame("Ada", next);
    // Lifted before the next round, which takes its own snapshot of the three documents.
    device.docs().failAt(std::nullopt);
    EXPECT_EQ(device.onDisk(File_globals), before[0]);
    EXPECT_EQ(device.onDisk(File_profiles), before[1]);
    EXPECT_EQ(device.onDisk(File_soloHistory), before[2]);
  }
}

TEST_F(ProgressionTest, AddExperienceLevelsUpWithoutATagAndAddRewardPointsBooksBoth) {
  // A copy of the record, not the shared one. The changes are therefore checked on the profile
  // that addExperience saves: 45000 - 40000 leaves 5000 at level 2.
  ProfileRecord p = *lib.getProfile("Ada");
  lib.addExperience(p, 45000);
  json saved = lib.getProfile("Ada")->toJson();
  EXPECT_EQ(saved[vp::level], 2);
  EXPECT_EQ(saved[vp::experienceForLevel], 5000);
  EXPECT_EQ(saved[vp::cumulativeExperience], 45000);
  // An empty text means that no level tag was sent, in contrast to a level reached by finishing a
  // game.
  EXPECT_EQ(device.push().lastTag(tags::careerLevel), "");
  lib.addRewardPoints(25);
  json g = testing_support::storedGlobals(lib);
  EXPECT_EQ(g[globals::rewardPointBalance], 25);
  EXPECT_EQ(g[globals::rpEarned], 25);
}

}  // namespace

namespace {

// The app stopping after the globals write of a booking and before the profile or history write
// (simulated by failing only that document's writes), then starting again.
struct InterruptedBookingTest : ProgressionTest {
  // Fails the last step, the rename, for the named document alone, so the other writes of the same
  // booking succeed. The failure must be lifted before returning, since completing the booking
  // later needs to write that same document.
  void restartAfterFailing(const char* document, const std::function<void()>& work) {
    device.docs().failAt(eng::WriteStep::Rename, document);
    work();
    device.docs().failAt(std::nullopt);
    lib.profiles.clear();  // a new run knows only the files
  }
};

TEST_F(InterruptedBookingTest, AGameWhoseProfileWasNotWrittenIsCompletedAtTheNextRead) {
  restartAfterFailing(File_profiles, [&] {
    json record = game(52000, 3000);
    lib.completeProfileGame("Ada", record);
  });
  EXPECT_EQ(device.onDisk(File_globals)[globals::rewardPointBalance], 32);
  EXPECT_EQ(device.onDisk(File_profiles)[0][vp::gamesPlayed], 0) << "the profile write was lost";

  // This read is what completes the booking, not merely a look at the result. It writes the
  // pending profile and history, then removes the marker. The reward points were saved with the
  // marker in the first write, so they must still be 32 and not 64.
  json g = testing_support::storedGlobals(lib);
  EXPECT_FALSE(g.contains(globals::pendingProfileSave));
  EXPECT_FALSE(device.onDisk(File_globals).contains(globals::pendingProfileSave));
  EXPECT_EQ(g[globals::rewardPointBalance], 32) << "booked once";
  json p = device.onDisk(File_profiles)[0];
  EXPECT_EQ(p[vp::gamesPlayed], 1);
  EXPECT_EQ(p[vp::cumulativeExperience], 6325);
  EXPECT_EQ(lib.getHistory("Ada")->size(), 1u) << "the game is in the history once";
}

TEST_F(InterruptedBookingTest, AGameWhoseHistoryWasNotWrittenIsAddedOnce) {
  restartAfterFailing(File_soloHistory, [&] {
    json record = game(52000, 3000);
    lib.completeProfileGame("Ada", record);
  });
  EXPECT_FALSE(device.exists(File_soloHistory));
  // Read twice on purpose: the first read adds the missing game, and the second must find nothing
  // left to do.
  testing_support::storedGlobals(lib);
  testing_support::storedGlobals(lib);
  EXPECT_EQ(lib.getHistory("Ada")->size(), 1u);
  EXPECT_EQ(device.onDisk(File_profiles)[0][vp::gamesPlayed], 1);
  EXPECT_EQ(device.onDisk(File_globals)[globals::rewardPointBalance], 32);
}

// The first check clears the in-progress flag in the globals, but the write of the loss to the
// profile fails. The second check then sees no open match and still has to bring the profile to
// one loss and 984, without a second deduction to 968 or a second alert.
TEST_F(InterruptedBookingTest, AnAbandonedMatchIsNeverBookedTwice) {
  json g = testing_support::storedGlobals(lib);
  g[globals::multiplayerInProgress] = true;
  g[globals::multiplayerInProgressOppElo] = 1000;
  testing_support::plantGlobals(lib, g);
  restartAfterFailing(File_profiles, [&] { lib.gameStartCheck(); });
  EXPECT_EQ(device.onDisk(File_globals)[globals::multiplayerInProgress], false);
  lib.gameStartCheck();
  json p = device.onDisk(File_profiles)[0];
  EXPECT_EQ(p[vp::multiplayerGamesLost], 1);
  EXPECT_EQ(p[vp::eloRating], 984);
  EXPECT_EQ(device.alerts.size(), 1u);
}

// The profile on disk no longer matches what the interrupted booking left behind. The later change
// must survive, and the marker must go away so that later reads do not try again.
TEST_F(InterruptedBookingTest, AProfileChangedSinceKeepsThatChange) {
  restartAfterFailing(File_profiles, [&] {
    json record = game(52000, 3000);
    lib.completeProfileGame("Ada", record);
  });
  // Written by hand behind the library's back, as another screen of an older run might have.
  json profiles = device.onDisk(File_profiles);
  profiles[0][vp::perkPointsBalance] = 5;
  device.putOnDisk(File_profiles, profiles);
  testing_support::storedGlobals(lib);
  EXPECT_EQ(device.onDisk(File_profiles)[0][vp::perkPointsBalance], 5);
  EXPECT_FALSE(device.onDisk(File_globals).contains(globals::pendingProfileSave));
}

TEST(LevelProgress, IsAPercentOfTheWayToTheNextLevelWhateverTheStoredCounts) {
  struct Case {
    long long experience, level;
    int percent;
  };
  // Levels 1 and 2 need 40000 and 60000, so 20000 and 30000 are both halfway. 39999 is 99.9975 %
  // and rounds to 100. Results are held between 0 and 100 for negative counts and for counts past
  // the threshold. The extreme values matter because multiplying them by 100, or working out a
  // threshold from such a level, does not fit in a long long.
  for (const Case& c : {Case{0, 1, 0}, Case{20000, 1, 50}, Case{39999, 1, 100}, Case{80000, 1, 100},
                        Case{-5, 1, 0}, Case{LLONG_MAX, 1, 100}, Case{LLONG_MIN, 1, 0},
                        Case{LLONG_MAX, LLONG_MAX, 0}, Case{30000, 2, 50}})
    EXPECT_EQ(lintrel::levelProgressPercent(c.experience, c.level), c.percent) << c.experience << " at " << c.level;
}

}  // namespace
