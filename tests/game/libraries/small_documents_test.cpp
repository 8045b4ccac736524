// The preferences, the high scores, the push service's document and the credentials store as the
// game reads and writes them: what the game wrote comes back exactly, unknown fields included; one
// damaged field reads as its default (or its entry is dropped), is logged, and the next write mends it.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/system/credentials.hpp"
#include "game/libraries/prefs/prefs.hpp"
#include "game/libraries/push/document_push_service.hpp"
#include "game/libraries/scores/scores.hpp"
#include "test_device.hpp"

namespace {

using nlohmann::json;
using namespace lintrel;

// A document the game wrote in a headless run (the fuzz seeds).
json writtenByGame(const std::string& target) {
  // The seeds are read from the source tree. If one is missing, the parse throws and the test
  // fails there instead of going on with an empty document.
  std::ifstream in(std::string(LINTREL_SOURCE_DIR) + "/tests/fuzz/corpus/" + target + "/written_by_game.json");
  return json::parse(in);
}

// Ties a file name on disk to its seed directory, since the two differ, and to the calls that make
// the game load the document. When readAndWrite returns, the file must be written, because the
// tests read it from disk next.
struct SmallDocument {
  const char* name;
  const char* seed;
  // Reads the document the way the game does and writes it back.
  std::function<void(gametest::TestDevice&)> readAndWrite;
};

// Built once, on the first call, and kept until the program ends, so the references that
// document() hands out stay valid.
const std::vector<SmallDocument>& documents() {
  static const std::vector<SmallDocument> all = {
      {"prefs.json", "prefs_document",
       [](gametest::TestDevice& d) {
         auto& prefs = d.app->module<Prefs>();
         prefs.loadAtStartup();
         prefs.fillThemeAtStartup();
         prefs.savePrefsFile();
       }},
      {"scores.json", "scores_document", [](gametest::TestDevice& d) { d.app->module<Scores>().repairAtStartup(); }},
      {"push-service.json", "push_service_document",
       [](gametest::TestDevice& d) {
         DocumentPushService push(*d.app);
         push.deferRegistration();  // the seed already holds it: nothing but the read changes the file
         d.docs().flush();
       }},
      {"credentials.json", "credentials_document",
       [](gametest::TestDevice& d) {
         eng::Credentials store(*d.app);
         // Setting and erasing a key the seed does not hold makes the store write its document
         // while the contents end as they began.
         store.set("laterToken", "t");
         store.erase("laterToken");
       }},
  };
  return all;
}

const SmallDocument& document(const std::string& name) {
  for (const auto& d : documents())
    if (d.name == name) return d;
  throw std::logic_error(name);
}

// Returns the matching lines in log order. The log belongs to the device and grows with each pass,
// so two results from one device can be compared to see whether anything new was reported.
std::vector<std::string> damageLines(gametest::TestDevice& d) {
  std::vector<std::string> out;
  for (const auto& line : d.app->log().lines())
    if (line.find("damaged document") != std::string::npos) out.push_back(line);
  return out;
}

TEST(SmallDocuments, WhatTheGameWroteComesBackWithEveryFieldUnknownOnesIncluded) {
  for (const auto& doc : documents()) {
    json stored = writtenByGame(doc.seed);
    // Fields a later version of the game might add.
    if (stored.contains("scores")) {
      stored["scores"][0]["stars"] = 3;
      stored["scorespgrav"] = json::array();
    } else {
      // The credentials get a plain string, because an object or a list there can count as damage,
      // as it does for facebookAccessToken below. The others get an object holding a list, which
      // shows that nested unknown data survives too.
      stored["laterField"] = doc.name == std::string("credentials.json") ? json("t2") : json{{"a", json::array({1})}};
    }
    if (stored.contains("purchases")) stored["purchases"][0]["store"] = "sandbox";
    gametest::TestDevice d;
    d.putOnDisk(doc.name, stored);
    doc.readAndWrite(d);
    EXPECT_EQ(d.onDisk(doc.name), stored) << doc.name;
    EXPECT_EQ(damageLines(d), std::vector<std::string>{}) << doc.name;
  }
}

TEST(SmallDocuments, OneDamagedFieldReadsAsItsDefaultOrDropsItsEntryIsLoggedAndMended) {
  // One value planted at one place, with what the written file must hold there. An empty after
  // means removal, and dropped names the larger entry that goes along: points "x" in the first
  // score takes the whole of /scoresexpert/0 away.
  struct Case {
    const char* document;
    const char* field;  // a JSON pointer into the seed
    json planted;
    std::optional<json> after;  // the field as written back; nothing when it is dropped
    const char* logged;         // what the first loss line names
    const char* dropped = nullptr;  // the entry that goes with the field, when not the field itself
  };
  const json big = LLONG_MAX;
  // Some fields fall back to a default, others take their entry with them. 1e300 is a valid JSON
  // number that fits no 64-bit integer: as points it drops the score, as time it turns into 0 and
  // the purchase stays.
  const std::vector<Case> cases = {
      {"prefs.json", "/soundEnabled", "x", 0, "prefs.json.soundEnabled"},
      {"prefs.json", "/seenClassicIntro", nullptr, 0, "prefs.json.seenClassicIntro"},
      {"prefs.json", "/musicEnabled", json::array({1}), 0, "prefs.json.musicEnabled"},
      {"prefs.json", "/gamemode", 5, "career", "prefs.json.gamemode"},
      {"prefs.json", "/theme", json{{"a", 1}}, "arcade", "prefs.json.theme"},
      {"scores.json", "/scoresexpert/0/points", "x", std::nullopt, "scores.json scoresexpert[0]", "/scoresexpert/0"},
      {"scores.json", "/scoresexpert/0/points", 1e300, std::nullopt, "scores.json scoresexpert[0]", "/scoresexpert/0"},
      {"scores.json", "/scoresexpert/0/date", -1, "", "scores.json scoresexpert[0].date"},
      {"scores.json", "/scoresexpert/0", 5, std::nullopt, "scores.json scoresexpert[0]"},
      {"push-service.json", "/started", "x", false, "push-service.json.started"},
      {"push-service.json", "/tags", json::array({1}), json::object(), "push-service.json.tags"},
      {"push-service.json", "/tags/zynCapBalance", big, std::nullopt, "tags.zynCapBalance"},
      {"push-service.json", "/purchases", json{{"a", 1}}, json::array(), "push-service.json.purchases"},
      {"push-service.json", "/purchases/0", nullptr, std::nullopt, "push-service.json purchases[0]"},
      {"push-service.json", "/purchases/0/amount", "x", std::nullopt, "push-service.json purchases[0]", "/purchases/0"},
      {"push-service.json", "/purchases/0/time", 1e300, 0, "push-service.json purchases[0].time"},
      {"credentials.json", "/facebookAccessToken", json{{"token", "EAAB-secret"}}, std::nullopt,
       "facebookAccessToken"},
      {"credentials.json", "/facebookAccessToken", json::array({"EAAB-secret"}), std::nullopt, "facebookAccessToken"},
  };
  for (const Case& c : cases) {
    const SmallDocument& doc = document(c.document);
    const json::json_pointer at(c.field);
    json stored = writtenByGame(doc.seed);
    stored[at] = c.planted;
    json expected = stored;
    const json::json_pointer gone(c.dropped ? c.dropped : c.field);
    if (c.after) {
      expected[at] = *c.after;
    } else if (expected[gone.parent_pointer()].is_object()) {
      expected[gone.parent_pointer()].erase(gone.back());
    } else {
      // A list needs an index instead of a key: for "/purchases/0" the parent is "/purchases" and
      // back() is "0", which becomes the offset to erase. Later entries move down by one, as they
      // must in the written file.
      auto& list = expected[gone.parent_pointer()];
      list.erase(list.begin() + std::stoi(gone.back()));
    }
    const std::string what = std::string(c.document) + c.field + " = " + c.planted.dump();

    gametest::TestDevice d;
    d.putOnDisk(doc.name, stored);
    doc.readAndWrite(d);
    EXPECT_EQ(d.onDisk(doc.name), expected) << what;
    const auto lines = damageLines(d);
    // Ends the test here, because lines[0] below would read past an empty vector.
    ASSERT_FALSE(lines.empty()) << what;
    EXPECT_NE(lines[0].find(c.logged), std::string::npos) << what << ": " << lines[0];
    // The second pass reads the file the first one mended. The log still holds the first pass's
    // lines, so an equal list means that nothing new was reported.
    doc.readAndWrite(d);
    EXPECT_EQ(damageLines(d), lines) << what << ": the mended document is clean";
    EXPECT_FALSE(d.app->log().contains("EAAB-secret")) << what << ": a secret reached the log";
  }
}

TEST(SmallDocuments, AListThatIsNoListIsDroppedAndAStandardOneComesBackAsADefault) {
  gametest::TestDevice d;
  json stored = writtenByGame("scores_document");
  stored["scoresexpert"] = {{"points", 5}};
  stored["scoreslater"] = "x";
  d.putOnDisk(Scores::kFileName, stored);
  auto& scores = d.app->module<Scores>();
  EXPECT_TRUE(scores.readList("scoresexpert").empty());
  scores.repairAtStartup();
  json after = d.onDisk(Scores::kFileName);
  EXPECT_EQ(after["scoresexpert"], scores.defaultDocument().toJson()["scoresexpert"]);
  EXPECT_FALSE(after.contains("scoreslater"));
  // Two lines in all, over the read and the repair together, although scoresexpert passes through
  // both.
  EXPECT_EQ(damageLines(d).size(), 2u);
}

TEST(SmallDocuments, ScoresAtTheEndsOfTheRangeRankWithoutWrapping) {
  gametest::TestDevice d;
  d.putOnDisk(Scores::kFileName, json{{"scores",
                                       {{{"points", LLONG_MAX}, {"date", "a"}},
                                        {{"points", LLONG_MIN}, {"date", "b"}},
                                        {{"points", 12.75}, {"date", "c"}}}}});
  auto& scores = d.app->module<Scores>();
  ScoreList list = scores.readList("scores");
  // The new 0 goes in last and comes back third, so the order is made between saving and reading,
  // not taken from the caller. The extremes matter because a comparison by subtraction would
  // overflow: LLONG_MAX minus LLONG_MIN fits no long long. 12.75 reads as 12, its fraction cut
  // off.
  list.push_back(scores.scoreEntry(0));
  scores.saveBoardList("scores", list);
  std::vector<long long> points;
  for (const auto& e : scores.readList("scores")) points.push_back(e.points);
  EXPECT_EQ(points, (std::vector<long long>{LLONG_MAX, 12, 0, LLONG_MIN}));
}

}  // namespace
