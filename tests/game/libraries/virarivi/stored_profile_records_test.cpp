// Profiles and game histories are read into typed records where their files are read: a document
// the game wrote keeps every field through a read and a write, fields the game does not know among
// them, and a single damaged field never stops a screen or a booking nor wraps a number.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
using namespace lintrel;
namespace vg = lintrel::virarivigame;
namespace vp = lintrel::virariviprofile;

// A document the game wrote in a headless run (the fuzz targets' seeds).
json writtenByGame(const std::string& target) {
  std::ifstream in(std::string(LINTREL_SOURCE_DIR) + "/tests/fuzz/corpus/" + target + "/written_by_game.json");
  return json::parse(in);
}

// A match record as the career board books it, with the match service's fields beside the record's.
json matchRecord() {
  json r = careertest::soloRecord(5000, 250);
  r[vg::gameType] = S_multiBestThree;
  r[vg::matchType] = S_rankedMatchType;
  r[vg::multiplayerUserId] = "Default-1767225600";
  r[vg::roomId] = "room-7";
  r[vg::roomOwner] = true;
  r[vg::startTimestamp] = 1767229000, r[vg::endTimestamp] = 1767229099;
  r[vg::previousELO] = 1000;
  r[vg::newELO] = 1016;
  r[vg::opponents] = json::array({{{"name", "Bob"}, {"eloRating", 1000}, {"newELO", 984}, {"eloRatingChange", 16}}});
  r[vg::opponentDetails] = careertest::soloRecord(4000);
  r["turnDetails"] = json::array({{{"points", 5250}}});
  r["seed"] = 0.25;
  return r;
}

const json kUnknown = {{"addedByALaterVersion", {{"list", {1, "two", nullptr}}, {"on", true}}}};

TEST(StoredRecords, DocumentsTheGameWroteComeBackFieldForFieldWithFieldsTheGameDoesNotKnow) {
  json profiles = writtenByGame("profiles_document");
  profiles[0].update(kUnknown);
  json oldProfile = {{"name", "Old"}, {"level", 3}, {"current", "false"}};  // written before the later counters
  profiles.push_back(oldProfile);
  json history = writtenByGame("history_document");
  history["Default"][0].update(kUnknown);
  history["Default"].push_back(matchRecord());
  history["Default"].back()[vg::opponentDetails].update(kUnknown);

  static const json kWhole = json::object();
  eng::FieldReader profilesReader(kWhole, "profiles.json");
  json profilesBack = json::array();
  for (const ProfileRecord& p : readProfilesDocument(profiles, profilesReader)) profilesBack.push_back(p.toJson());
  EXPECT_EQ(profilesBack, profiles);
  eng::FieldReader historyReader(kWhole, "solohistory.json");
  EXPECT_EQ(readHistoryDocument(history, historyReader).toJson(), history);
  EXPECT_TRUE(profilesReader.losses().empty());
  EXPECT_TRUE(historyReader.losses().empty());

  // Through the library: choosing a profile writes the array whole; a game booked after it adds
  // the game and leaves the other records as they were.
  CareerDevice device;
  device.putOnDisk(File_profiles, profiles);
  device.putOnDisk(File_soloHistory, history);
  device.lib().setCurrentProfile("Default");
  EXPECT_EQ(device.onDisk(File_profiles), profiles);
  json game = careertest::soloRecord(1000);
  game[vg::endTimestamp] = 1767230000;
  device.lib().completeProfileGame("Default", game);
  const json after = device.onDisk(File_soloHistory);
  ASSERT_EQ(after["Default"].size(), 3u);
  EXPECT_EQ(after["Default"][0], history["Default"][0]);
  EXPECT_EQ(after["Default"][1], history["Default"][1]);
  EXPECT_EQ(device.onDisk(File_profiles)[0]["addedByALaterVersion"], kUnknown["addedByALaterVersion"]);
  EXPECT_FALSE(device.onDisk(File_profiles)[1].contains(vp::soloGamesPlayed)) << "a record not booked stays as it was";
}

// Each kind of damage a hand-edited or broken file can hold in one field.
const std::vector<std::pair<const char*, json>>& badValues() {
  static const std::vector<std::pair<const char*, json>> values = {
      {"text", "x"},      {"number", 5},  {"null", nullptr},    {"list", json::array({1})},
      {"object", {{"a", 1}}}, {"1e300", 1e300}, {"-1", -1},   {"2^63-1", LLONG_MAX}};
  return values;
}

int damageLines(CareerDevice& d) {
  int n = 0;
  for (const auto& line : d.app().log().lines()) n += line.find("damaged document") != std::string::npos;
  return n;
}

// The counts of a profile can only grow; none may be read back below 0 or wrapped.
void expectCountsSound(const json& profile, const std::string& where) {
  for (const char* key : {vp::level, vp::cumulativeExperience, vp::experienceForLevel, vp::gamesPlayed,
                          vp::gamesPlayedThisLevel, vp::soloGamesPlayed, vp::highestScore, vp::totalPoints,
                          vp::revisionPointsBalance, vp::perkPointsBalance}) {
    ASSERT_TRUE(profile.contains(key)) << where << " " << key;
    ASSERT_TRUE(profile[key].is_number_integer()) << where << " " << key << " " << profile[key].dump();
    EXPECT_GE(profile[key].get<long long>(), key == std::string(vp::level) ? 1 : 0) << where << " " << key;
  }
  EXPECT_GE(profile[vp::gamesPlayed].get<long long>(), 1) << where << " the game is counted";
}

TEST(DamagedProfileField, EachBadValueInEachFieldLoadsShowsItsFiguresAndBooksAGame) {
  const json written = writtenByGame("profiles_document");
  for (const auto& [field, ignored] : written[0].items()) {
    for (const auto& [kind, bad] : badValues()) {
      const std::string where = field + " = " + kind;
      SCOPED_TRACE(where);
      json planted = written;
      planted[0][field] = bad;
      CareerDevice d;
      d.putOnDisk(File_profiles, planted);
      for (const char* screen : {scenes::careerHome, scenes::profileDetail, scenes::perks, scenes::revisions,
                                 scenes::chooseProfile, scenes::badges})
        d.show(screen);
      const int logged = damageLines(d);
      // A damaged mark leaves no profile current; the next start marks the player's own.
      ProfileRef p = d.lib().currentProfileAtStart();
      ASSERT_TRUE(p);
      EXPECT_FALSE(p->name.empty()) << "a profile can always be booked";
      json game = careertest::soloRecord(250000, 1000);
      d.lib().completeProfileGame(p->name, game);
      d.show(scenes::careerHome);
      ASSERT_EQ(d.onDisk(File_profiles).size(), 1u) << "no profile made beside it";
      expectCountsSound(d.onDisk(File_profiles)[0], where);
      EXPECT_EQ(damageLines(d), logged) << "read again and again, logged once";
    }
  }
}

TEST(DamagedHistoryField, EachBadValueInEachFieldOfAGameShowsTheHistoryAndKeepsBooking) {
  json written = writtenByGame("history_document");
  written["Default"].push_back(matchRecord());
  for (std::size_t game = 0; game < written["Default"].size(); ++game) {
    for (const auto& [field, ignored] : written["Default"][game].items()) {
      for (const auto& [kind, bad] : badValues()) {
        const std::string where = std::to_string(game) + "." + field + " = " + kind;
        SCOPED_TRACE(where);
        json planted = written;
        planted["Default"][game][field] = bad;
        CareerDevice d;
        d.putOnDisk(File_soloHistory, planted);
        d.show(scenes::gameHistory);
        const auto history = d.lib().getHistory("Default");
        ASSERT_TRUE(history);
        for (const GameRecord& r : *history) {
          EXPECT_NE(r.finalScore(), LLONG_MIN);
          EXPECT_GE(r.lengthSeconds(), 0) << "a game never lasts less than no time";
          EXPECT_GE(r.bonusSeconds(), 0);
        }
        json booked = careertest::soloRecord(1000);
        d.lib().completeProfileGame("Default", booked);
        d.show(scenes::gameHistory);
        const json after = d.onDisk(File_soloHistory)["Default"];
        ASSERT_EQ(after.size(), written["Default"].size() + 1) << "no stored game lost, the new one added";
      }
    }
  }
}

}  // namespace

namespace {

TEST(StoredRecords, FiguresAtTheEndOfTheRangeStayOnTheirRows) {
  CareerDevice d;
  d.changeProfile([](json& p) { p[vp::gamesPlayed] = LLONG_MAX, p[vp::highestScore] = LLONG_MAX; });
  json game = careertest::soloRecord(LLONG_MAX, LLONG_MAX);
  d.putOnDisk(File_soloHistory, json{{d.profileName(), json::array({game})}});
  struct Case {
    const char* screen;
    const char* label;
    float right;  // where the row ends: the level bar's end, the band's end
  };
  for (const Case& c : {Case{scenes::profileDetail, "Games Played:", 760}, Case{scenes::profileDetail, "Highest Score:", 760},
                        Case{scenes::gameHistory, "Final Score: ", 735}}) {
    SCOPED_TRACE(c.label);
    d.show(c.screen);
    eng::Text* value = d.valueBeside(c.label);
    ASSERT_NE(value, nullptr);
    EXPECT_LE(value->contentBounds().xMax, c.right);
  }
}

}  // namespace
