/*
 * Checks how profiles and their game histories are created, marked, read, repaired and saved.
 * Profiles pass between the file and an array in the library: reading the file replaces the array,
 * lookups hand out shared records from it, and saving writes it back. Some tests therefore go
 * through the library while others put a document on disk first, to show what a read makes of old
 * or damaged content. Histories live in separate files per kind of game and are keyed by profile
 * name, so a profile that loses its name would lose its games too.
 */
#include <gtest/gtest.h>

#include "game/libraries/perks/perks.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/test_device.hpp"
#include "support/stored_globals.hpp"

namespace {

using nlohmann::json;
using namespace lintrel;
namespace vp = lintrel::virariviprofile;
namespace vg = lintrel::virarivigame;

const BadgeItem kBadge{"assets/badges/baseball_badge.png", "assets/badges/baseball_badge_over.png",
                       "assets/badges/baseball_badge_small.png", "assets/badges/baseball_badge_small_over.png"};

// Starts with no profile at all, unlike a fixture that sets one up, so tests can begin from an
// absent file.
struct ProfilesTest : ::testing::Test {
  gametest::TestDevice device;
  Virarivi& lib = device.lib();
};

TEST_F(ProfilesTest, ANewProfileHasTheStartingValues) {
  device.app->advanceMs(0);
  lib.newProfile("Ada", perks::bonusTime, kBadge);
  json onDisk = device.onDisk(File_profiles);
  ASSERT_EQ(onDisk.size(), 1u);
  json r = onDisk[0];
  EXPECT_EQ(r[vp::name], "Ada");
  // The match id is the name, a dash and the creation time in seconds. The repair of a lost name
  // relies on this form.
  EXPECT_EQ(r[vp::multiplayerId], "Ada-" + std::to_string(gametest::TestDevice::kClockStart));
  EXPECT_EQ(r[vp::dateCreated], "03/11/2015 14:05");
  EXPECT_EQ(r[vp::level], 1);
  EXPECT_EQ(r[vp::eloRating], 1000);
  EXPECT_EQ(r[vp::revisionPointsBalance], 0);
  EXPECT_EQ(r[vp::perkPointsBalance], 0);
  EXPECT_EQ(r[vp::perks], (json{{"bonusTime", 1}}));
  EXPECT_EQ(r[vp::revisions], json::object());
  EXPECT_EQ(r[vp::currentBadgeSmall], kBadge.badgeimagesmall);
  EXPECT_FALSE(r.contains(vp::current)) << "a new profile is not marked";
  EXPECT_FALSE(r.contains(vp::previousLevelExperience));
  for (const char* zero : {vp::cumulativeExperience, vp::experienceForLevel, vp::gamesPlayed, vp::gamesPlayedThisLevel,
                           vp::soloGamesPlayed, vp::multiplayerGamesPlayed, vp::multiplayerGamesWon,
                           vp::multiplayerGamesLost, vp::highestScore, vp::lowestScore, vp::totalPoints})
    EXPECT_EQ(r[zero], 0) << zero;
  // Creating a profile in normal mode writes the profiles file and leaves the globals alone.
  EXPECT_FALSE(device.exists(File_globals));
}

TEST_F(ProfilesTest, ProfileTestModeStartsHigherAndFillsTheBalance) {
  // The settings are copied, changed and handed back through configure, so the switch holds for
  // this library alone and the shared edition keeps its own value.
  BuildSettings s = lib.settings();
  s.profileTestMode = true;
  lib.configure(s);
  auto p = lib.newProfile("Tess", perks::bonusTime, kBadge);
  EXPECT_EQ(p->level, 11);
  EXPECT_EQ(p->revisionPointsBalance, 10);
  EXPECT_EQ(p->perkPointsBalance, 2);
  EXPECT_EQ(testing_support::storedGlobals(lib)[globals::rewardPointBalance], 1000000);
}

TEST_F(ProfilesTest, ShippedEditionsKeepTheTestSwitchesOff) {
  for (const Edition* e : {&basic::edition(), &premium::edition()}) {
    EXPECT_FALSE(e->settings.testMode) << e->programName;
    EXPECT_FALSE(e->settings.profileTestMode) << e->programName;
    EXPECT_FALSE(e->settings.debug) << e->programName;
    EXPECT_FALSE(e->settings.S_multiplayerTestMode) << e->programName;
    EXPECT_FALSE(e->settings.S_inAppPurchasesTestMode) << e->programName;
  }
}

// The mark is the text "true" or "false", written to every profile on each call. That is why an
// unknown name does not leave the previous choice standing: all marks become "false" and no
// profile is current.
TEST_F(ProfilesTest, SetCurrentProfileMarksByNameAndAnUnknownNameMarksNone) {
  lib.newProfile("Ada", perks::bonusTime, kBadge);
  lib.newProfile("Bob", perks::bonusTime, kBadge);
  auto marked = lib.setCurrentProfile("Bob");
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->name, "Bob");
  EXPECT_EQ(device.onDisk(File_profiles)[0][vp::current], "false");
  EXPECT_EQ(device.onDisk(File_profiles)[1][vp::current], "true");
  EXPECT_EQ(lib.getCurrentProfile()->toJson()[vp::name], "Bob");

  EXPECT_FALSE(lib.setCurrentProfile("Nobody"));
  EXPECT_FALSE(lib.getCurrentProfile());
  for (auto& r : device.onDisk(File_profiles)) EXPECT_EQ(r[vp::current], "false");
}

// Names are not unique, and the lookups disagree on purpose of the caller: getProfile finds the
// later record, setCurrentProfile marks both, and getCurrentProfile returns the first one marked.
// After this sequence the two lookups give different records.
TEST_F(ProfilesTest, TwoProfilesOfOneName) {
  lib.newProfile("Ada", perks::bonusTime, kBadge);
  lib.newProfile("Ada", perks::extraBonusDrop, kBadge);
  EXPECT_EQ(lib.getProfile("Ada")->toJson()[vp::perks], (json{{"extraBonusDrop", 1}})) << "the later one";
  lib.setCurrentProfile("Ada");
  json onDisk = device.onDisk(File_profiles);
  EXPECT_EQ(onDisk[0][vp::current], "true");
  EXPECT_EQ(onDisk[1][vp::current], "true");
  EXPECT_EQ(lib.getCurrentProfile()->toJson()[vp::perks], (json{{"bonusTime", 1}})) << "the first one";
}

// Both lookups return the same shared record, so an unsaved change through one is visible through
// the other. getProfiles reads the file again and builds new records: the unsaved level 7 is gone
// from the array, while a reference taken earlier stays valid but no longer belongs to it.
TEST_F(ProfilesTest, CurrentProfileIsTheArraysOwnRecordUntilTheArrayIsReadAgain) {
  lib.newProfile("Ada", perks::bonusTime, kBadge);
  lib.setCurrentProfile("Ada");
  auto current = lib.getCurrentProfile();
  EXPECT_EQ(current, lib.getProfile("Ada"));
  current->level = 7;
  EXPECT_EQ(lib.getProfile("Ada")->toJson()[vp::level], 7);
  lib.getProfiles();
  EXPECT_EQ(lib.getProfile("Ada")->toJson()[vp::level], 1) << "read afresh from the file";
  EXPECT_EQ(current->level, 7) << "the caller's record stays whole";
}

TEST_F(ProfilesTest, GetProfileFillsMissingCountersWithoutSaving) {
  device.putOnDisk(File_profiles, json::array({{{"name", "Old"}, {"level", 3}}}));
  auto p = lib.getProfile("Old");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->soloGamesPlayed, 0);
  EXPECT_EQ(p->highestScore, 0);
  // The stored record has no creation date, so the current time of the device is filled in.
  EXPECT_EQ(p->dateCreated, "03/11/2015 14:05");
  // The filled values exist in memory until someone saves; a lookup by itself must not rewrite the
  // file.
  EXPECT_FALSE(device.onDisk(File_profiles)[0].contains(vp::soloGamesPlayed));
  lib.saveProfile(*p);
  EXPECT_EQ(device.onDisk(File_profiles)[0][vp::soloGamesPlayed], 0);
  EXPECT_FALSE(lib.getProfile("Nobody"));
}

TEST_F(ProfilesTest, SaveProfileReplacesByNameAndAnUnknownNameWritesTheFileUnchanged) {
  lib.newProfile("Ada", perks::bonusTime, kBadge);
  json before = device.onDisk(File_profiles);
  lib.saveProfile(json{{"name", "Ghost"}, {"level", 9}});
  EXPECT_EQ(device.onDisk(File_profiles), before);
  json ada = lib.getProfile("Ada")->toJson();
  ada[vp::level] = 4;
  lib.saveProfile(ada);
  EXPECT_EQ(device.onDisk(File_profiles)[0][vp::level], 4);
  EXPECT_EQ(lib.getProfile("Ada")->toJson()[vp::level], 4);
}

// The library has not read the file when newProfile is called. It has to load it before adding
// Bob, or saving an array that holds Bob alone would erase Ada.
TEST_F(ProfilesTest, NewProfileNeverWritesOverProfilesNotYetRead) {
  device.putOnDisk(File_profiles, json::array({{{"name", "Ada"}, {"current", "true"}}}));
  lib.newProfile("Bob", perks::bonusTime, kBadge);
  json onDisk = device.onDisk(File_profiles);
  ASSERT_EQ(onDisk.size(), 2u);
  EXPECT_EQ(onDisk[0][vp::name], "Ada");
}

TEST_F(ProfilesTest, RemoveProfileTakesEveryRecordOfTheName) {
  lib.newProfile("Ada", perks::bonusTime, kBadge);
  lib.newProfile("Bob", perks::bonusTime, kBadge);
  lib.newProfile("Ada", perks::bonusTime, kBadge);
  lib.removeProfile("Ada");
  ASSERT_EQ(device.onDisk(File_profiles).size(), 1u);
  EXPECT_EQ(device.onDisk(File_profiles)[0][vp::name], "Bob");
}

TEST_F(ProfilesTest, MissingOrDamagedProfilesReadAsNone) {
  EXPECT_TRUE(lib.getProfiles().empty());
  EXPECT_FALSE(lib.getCurrentProfile());
  // The text breaks off inside the object, so it does not parse. The result is an empty list
  // rather than an error.
  device.putOnDisk(File_profiles, std::string("[{\"name\": \"Ada\""));
  EXPECT_TRUE(lib.getProfiles().empty());
  // Entries that are not objects are dropped and the usable one is kept, which leaves one of
  // three. Its boolean mark does not count as current in this lookup.
  device.putOnDisk(File_profiles, json::array({1, "x", {{"name", "Ada"}, {"current", true}}}));
  ASSERT_EQ(lib.getProfiles().size(), 1u);
  EXPECT_FALSE(lib.getCurrentProfile()) << "only the text \"true\" marks a profile";
}

json game(long long end) { return json{{vg::gameType, S_soloGameType}, {vg::endTimestamp, end}, {vg::preliminaryScore, 1}}; }

// profiles.json as a damaged one stands: Ada's current profile, its `name` spelled out by hand.
std::string adaWithName(const std::string& nameField) {
  // Built as text because one case needs the key "name" twice, and a json object holds a single
  // value per key.
  return R"([{"multiplayerId": "Ada-1426082700", "current": "true", "level": 3, "gamesPlayed": 4, )" + nameField +
         "}]";
}

// Without a usable name, the part of the match id before the dash and time is taken:
// "Ada-1426082700" gives "Ada". The cases cover wrong types, an empty text, null, a repeated key
// and, with lowestScore standing in its place, no name at all. The name must come back unchanged
// because the history is looked up by it.
TEST_F(ProfilesTest, AProfileWhoseNameIsNoTextKeepsItsOwnFromItsMatchIdWithItsGames) {
  for (const char* name : {R"("name": 5)", R"("name": true)", R"("name": [])", R"("name": {})", R"("name": "")",
                           R"("name": null)", R"("name": "Ada", "name": 5)", R"("lowestScore": 0)"}) {
    SCOPED_TRACE(name);
    device.putOnDisk(File_profiles, adaWithName(name));
    device.putOnDisk(File_soloHistory, json{{"Ada", json::array({game(100)})}});
    auto current = lib.getCurrentProfile();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->name, "Ada");
    EXPECT_EQ(device.onDisk(File_profiles)[0][vp::name], "Ada") << "the name is written back";
    EXPECT_EQ(device.onDisk(File_profiles)[0][vp::level], 3);
    ASSERT_TRUE(lib.getHistory("Ada"));
    EXPECT_EQ(lib.getHistory("Ada")->size(), 1u) << "its games stay its own";

    // Finishing a game shows that the repaired profile is fully usable: the stored 4 games become
    // 5, and the history grows from one entry to two.
    json played = game(200);
    lib.completeProfileGame(current->name, played);
    EXPECT_EQ(lib.getCurrentProfile()->gamesPlayed, 5);
    EXPECT_EQ(lib.getHistory("Ada")->size(), 2u);
  }
  EXPECT_TRUE(device.app->log().contains("profiles.json[0]: no name to book it under; named \"Ada\""));
}

// The second entry cannot take "Ada" from its match id because the first has it, and it gets
// "Player 2" because a later entry is already called "Player 1". Names in use must therefore be
// gathered from the whole list before any is given out. "no time" has no time part and 7 is no
// text, so those two get the next free numbers.
TEST_F(ProfilesTest, ANameTakenOrNotFoundInTheMatchIdGivesTheFirstFreePlayerName) {
  device.putOnDisk(File_profiles, json::array({{{"name", "Ada"}, {"multiplayerId", "Ada-1"}},
                                               {{"name", 5}, {"multiplayerId", "Ada-2"}},
                                               {{"name", "Player 1"}},
                                               {{"multiplayerId", "no time"}},
                                               {{"name", {1}}, {"multiplayerId", 7}}}));
  std::vector<std::string> names;
  for (const ProfileRef& p : lib.getProfiles()) names.push_back(p->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Ada", "Player 2", "Player 1", "Player 3", "Player 4"}));
  EXPECT_EQ(lib.getProfiles().size(), 5u) << "read again, the names stay";
  EXPECT_EQ(device.onDisk(File_profiles)[3][vp::name], "Player 3");
}

struct StartProfileCase {
  const char* what;
  json profiles;
  json history;
  const char* current;  // the profile made current, or nothing
};

// A mark counts when it is exactly the text "true"; a boolean, 1, "yes" or "true " with a trailing
// space does not. If no profile has it, the newest game decides, and failing any games the first
// profile is taken. A valid mark outranks play time: in the case where Bob is marked, he stays
// current although Ada played last.
TEST_F(ProfilesTest, AtStartTheProfilePlayedLastIsMadeCurrentWhenNoneReadsAsCurrent) {
  auto profile = [](const char* name, json mark, long long level) {
    json p = {{vp::name, name}, {vp::level, level}};
    if (!mark.is_null()) p[vp::current] = mark;
    return p;
  };
  // Ada's newest game, 300, is stored before her older one, so the choice has to look for the
  // latest end time and not at the last entry.
  const json adaLast = {{"Ada", json::array({game(300), game(100)})}, {"Bob", json::array({game(200)})}};
  const json bobLast = {{"Ada", json::array({game(100)})}, {"Bob", json::array({game(200)})}};
  const std::vector<StartProfileCase> cases = {
      {"a boolean mark", json::array({profile("Ada", true, 7)}), json::object(), "Ada"},
      {"a mark of 1", json::array({profile("Ada", 1, 7)}), json::object(), "Ada"},
      {"a mark of \"yes\"", json::array({profile("Ada", "yes", 7)}), json::object(), "Ada"},
      {"no marks, Bob played last", json::array({profile("Ada", nullptr, 7), profile("Bob", nullptr, 2)}), bobLast,
       "Bob"},
      {"damaged marks, Ada played last", json::array({profile("Ada", true, 7), profile("Bob", "true ", 2)}), adaLast,
       "Ada"},
      {"no games: the first", json::array({profile("Ada", "false", 7), profile("Bob", "false", 2)}), json::object(),
       "Ada"},
      {"one marked current stays so", json::array({profile("Ada", "false", 7), profile("Bob", "true", 2)}), adaLast,
       "Bob"},
      {"no profiles", json::array(), json::object(), nullptr},
  };
  for (const StartProfileCase& c : cases) {
    SCOPED_TRACE(c.what);
    device.putOnDisk(File_profiles, c.profiles);
    device.putOnDisk(File_soloHistory, c.history);
    ProfileRef chosen = lib.currentProfileAtStart();
    if (!c.current) {
      EXPECT_FALSE(chosen);
      EXPECT_EQ(device.onDisk(File_profiles), json::array()) << "no profile is made up here";
      continue;
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, c.current);
    const json onDisk = device.onDisk(File_profiles);
    ASSERT_EQ(onDisk.size(), c.profiles.size()) << "no profile is added";
    for (std::size_t i = 0; i < onDisk.size(); ++i) {
      EXPECT_EQ(onDisk[i][vp::name], c.profiles[i][vp::name]);
      EXPECT_EQ(onDisk[i][vp::level], c.profiles[i][vp::level]) << "each profile keeps its career";
      // The choice is also written back: the chosen profile gets "true" and every other one
      // "false", whatever damaged mark stood there.
      EXPECT_EQ(onDisk[i][vp::current], onDisk[i][vp::name] == c.current ? "true" : "false");
    }
  }
}


TEST_F(ProfilesTest, HistoryKeepsTheNewestFiftyOldestFirst) {
  json games = json::array();
  // Since 7 and 50 share no factor, the formula yields each end time from 1000 to 1049 once, in
  // mixed order: 1000, 1007, 1014 and so on.
  for (int i = 0; i < 50; ++i) games.push_back(game(1000 + (i * 7) % 50));  // stored out of order
  device.putOnDisk(File_soloHistory, json{{"Ada", games}, {"Bob", json::array({game(5)})}});
  lib.appendHistory("Ada", lintrel::GameRecord::fromStored(game(2000)));
  auto h = lib.getHistory("Ada");
  ASSERT_TRUE(h);
  ASSERT_EQ(h->size(), 50u);
  // The added game makes 51, so the one ending at 1000 is dropped. In stored order 1007 would now
  // come first; 1001 shows that the returned list is sorted by end time.
  EXPECT_EQ((*h)[0].endTimestamp, 1001) << "the oldest is gone";
  EXPECT_EQ(h->back().endTimestamp, 2000);
  EXPECT_EQ(device.onDisk(File_soloHistory)["Ada"].back()[vg::endTimestamp], 2000) << "the new one is last";
  EXPECT_EQ(device.onDisk(File_soloHistory)["Bob"].size(), 1u);
}

TEST_F(ProfilesTest, HistoryOfAProfileWithoutGamesIsNothing) {
  EXPECT_FALSE(lib.getHistory("Ada"));
  lib.appendHistory("Ada", lintrel::GameRecord::fromStored(game(10)));
  lib.appendHistory("Ada", lintrel::GameRecord::fromStored(game(5)));
  auto h = lib.getHistory("Ada");
  ASSERT_TRUE(h);
  EXPECT_EQ((*h)[0].endTimestamp, 5);
  // Sorting happens on the returned copy. The file keeps the order in which games were added, 10
  // before 5.
  EXPECT_EQ(device.onDisk(File_soloHistory)["Ada"][0][vg::endTimestamp], 10) << "the sort is not written back";
  EXPECT_FALSE(lib.getHistory("Ada", S_multiplayerGameType));
  // Asking for a history that has never been written returns nothing and does not create its file.
  EXPECT_FALSE(device.exists(File_multiplayerHistory));
}

}  // namespace
