/*
 * Checks how preferences and score lists are created, repaired and saved, by comparing the JSON
 * documents on a test device's disk with the expected ones. A test puts a document on the disk or
 * leaves it empty, runs a start-up step or a save, and reads the file back. Preferences start in
 * two steps, loadAtStartup and then fillThemeAtStartup, while the scores need the single
 * repairAtStartup. A document that cannot be used is kept under a name ending in the clock's time,
 * and defaults take its place.
 */
#include <gtest/gtest.h>

#include "game/libraries/prefs/prefs.hpp"
#include "game/libraries/scores/scores.hpp"
#include "test_device.hpp"

namespace {

using nlohmann::json;
using namespace lintrel;

struct PrefsScoresTest : ::testing::Test {
  // Must stay the first member: the two references below are initialised from its app, and members
  // are initialised in the order of declaration.
  gametest::TestDevice device;
  Prefs& prefs = device.app->module<Prefs>();
  Scores& scores = device.app->module<Scores>();
  json entry(long long points, const char* date = "Mar 11, 2015") { return json{{"points", points}, {"date", date}}; }
};

TEST_F(PrefsScoresTest, FirstStartWritesThePrefsDefaultsAndTheSixteenLists) {
  prefs.loadAtStartup();
  prefs.fillThemeAtStartup();
  EXPECT_EQ(device.onDisk(Prefs::kFileName), (json{{"soundEnabled", 0}, {"seenClassicIntro", 0}, {"musicEnabled", 0},
                                                   {"gamemode", "career"}, {"theme", "arcade"}}));
  scores.repairAtStartup();
  json doc = device.onDisk(Scores::kFileName);
  // Checked before the loop, because doc[key] on a mutable json would insert a null for a missing
  // key and blur the failure.
  ASSERT_EQ(doc.size(), 16u);
  for (const char* key : Scores::standardKeys) EXPECT_EQ(doc[key], json::array({entry(1000)})) << key;
}

TEST_F(PrefsScoresTest, PrefsThatArePresentAreKeptAndAMissingThemeIsFilled) {
  device.putOnDisk(Prefs::kFileName, json{{"gamemode", "classic"}});
  prefs.loadAtStartup();
  EXPECT_EQ(prefs.userPrefs.gamemode, "classic");
  EXPECT_FALSE(device.onDisk(Prefs::kFileName).contains("theme"));
  prefs.fillThemeAtStartup();
  EXPECT_EQ(device.onDisk(Prefs::kFileName), (json{{"gamemode", "classic"}, {"theme", "arcade"}}));
}

TEST_F(PrefsScoresTest, UnusablePrefsAreKeptAsideAndReplacedByTheDefaults) {
  // The first text is cut off and does not parse; the second is valid JSON but an array where an
  // object is needed.
  for (const char* text : {"{\"theme\": ", "[\"arcade\"]"}) {
    gametest::TestDevice fresh;
    fresh.putOnDisk(Prefs::kFileName, std::string(text));
    auto& p = fresh.app->module<Prefs>();
    p.loadAtStartup();
    EXPECT_EQ(p.userPrefs, Prefs::defaults()) << text;
    EXPECT_EQ(fresh.onDisk(Prefs::kFileName), Prefs::defaults().toJson());
    EXPECT_TRUE(fresh.exists(std::string(Prefs::kFileName) + ".corrupt-" + std::to_string(gametest::TestDevice::kClockStart)));
  }
}

TEST_F(PrefsScoresTest, StartUpAddsMissingListsKeepsEmptyOnesAndAlwaysRewrites) {
  json doc = scores.defaultDocument().toJson();
  doc.erase("scorescolorless");
  doc.erase("scoresblocks");
  doc["scores"] = json::array();
  doc["scoresexpert"] = json::array({entry(9000, "Jan 02, 2014")});
  doc["scorespgrav"] = json::array();
  device.putOnDisk(Scores::kFileName, doc.dump());
  device.app->advanceMs(2000);  // any change of the file shows in its text
  scores.repairAtStartup();
  json after = device.onDisk(Scores::kFileName);
  EXPECT_EQ(after["scores"], json::array()) << "an emptied list stays empty";
  EXPECT_EQ(after["scorescolorless"], json::array({entry(1000)}));
  EXPECT_EQ(after["scoresblocks"], json::array({entry(1000)}));
  EXPECT_EQ(after["scoresexpert"], json::array({entry(9000, "Jan 02, 2014")}));
  EXPECT_TRUE(after.contains("scorespgrav"));

  std::filesystem::remove(device.path(Scores::kFileName));
  device.putOnDisk(Scores::kFileName, after.dump(2));
  scores.repairAtStartup();
  // The content is equal either way, so the size gives the rewrite away: had the file been left
  // alone, it would still have the length of the two-space indented text.
  EXPECT_NE(std::filesystem::file_size(device.path(Scores::kFileName)), after.dump(2).size())
      << "the document is written again even when nothing was missing";
  EXPECT_EQ(device.onDisk(Scores::kFileName), after);
}

TEST_F(PrefsScoresTest, AnUnparsableScoresDocumentIsKeptAsideAndRebuilt) {
  device.putOnDisk(Scores::kFileName, std::string("{\"scores\": [{\"points\": 5"));
  scores.repairAtStartup();
  EXPECT_EQ(device.onDisk(Scores::kFileName), scores.defaultDocument().toJson());
  EXPECT_TRUE(device.exists(std::string(Scores::kFileName) + ".corrupt-" + std::to_string(gametest::TestDevice::kClockStart)));
}

TEST_F(PrefsScoresTest, ABoardReplacesOnlyItsOwnListBestFirstAndAtMostTen) {
  scores.repairAtStartup();
  ScoreList other;
  for (int i = 0; i < 10; ++i) other.push_back({.points = 10000 - i * 100, .date = "Mar 11, 2015"});
  scores.saveBoardList("scoresexpert", other);
  ScoreList mine;
  // Twelve unsorted results with 4000 twice: sorting puts 20 and 10 last, so the limit of ten cuts
  // them off, and the equal scores both stay.
  for (int p : {300, 5000, 1000, 7000, 20, 900, 4000, 4000, 100, 60, 8000, 10}) mine.push_back({.points = p, .date = "Mar 11, 2015"});
  scores.saveBoardList(Scores::listKey("classic"), mine);
  json doc = device.onDisk(Scores::kFileName);
  json otherAsStored = json::array();
  for (int i = 0; i < 10; ++i) otherAsStored.push_back(entry(10000 - i * 100));
  EXPECT_EQ(doc["scoresexpert"], otherAsStored);
  ASSERT_EQ(doc["scores"].size(), 10u);
  std::vector<long long> points;
  for (auto& e : doc["scores"]) points.push_back(e["points"]);
  EXPECT_EQ(points, (std::vector<long long>{8000, 7000, 5000, 4000, 4000, 1000, 900, 300, 100, 60}));
  EXPECT_EQ(doc.size(), 16u);
}

TEST_F(PrefsScoresTest, AnAbsentListReadsAsEmpty) {
  device.putOnDisk(Scores::kFileName, json{{"scores", json::array()}});
  EXPECT_TRUE(scores.readList("scoresblocks").empty());
  // A mode's key is "scores" plus its name, except for "classic", whose list is plain "scores" as
  // used above.
  EXPECT_EQ(Scores::listKey("turbo6"), "scoresturbo6");
  EXPECT_EQ(Scores::listKey("virarivi"), "scoresvirarivi");
}

TEST_F(PrefsScoresTest, EntriesAreDatedWithTheShortMonthAndTwoDigitDay) {
  // A one-digit day shows the padding, and noon UTC keeps the date at 5 March in time zones less
  // than twelve hours away.
  device.app->device().setClockStart(1425556800);  // 5 March 2015, 12:00 UTC
  EXPECT_EQ(scores.scoreEntry(1).date, "Mar 05, 2015");
}

}  // namespace
