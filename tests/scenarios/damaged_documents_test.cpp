// Damaged stored documents through the real executable: a bad value planted in the documents the game
// wrote, then every screen that reads them played, a purchase included. The game never aborts and
// no balance goes below 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using nlohmann::json;
using testing_support::runProgram;
using testing_support::writeFile;

// The documents a player's folder holds after a career game, a social login and a store purchase, as
// the game wrote them (they are also the fuzz targets' seeds).
json written(const std::string& target, const std::string& file) {
  std::ifstream in(std::string(LINTREL_SOURCE_DIR) + "/tests/fuzz/corpus/" + target + "/" + file);
  return json::parse(in);
}

struct Documents {
  std::map<std::string, json> files = {
      {"globals.json", written("globals_document", "written_by_game.json")},
      {"profiles.json", written("profiles_document", "written_by_game.json")},
      {"solohistory.json", written("history_document", "written_by_game.json")},
      {"multihistory.json", written("history_document", "matches_written_by_game.json")},
      {"store-sandbox.json", written("store_sandbox", "written_by_game.json")},
      {"prefs.json", written("prefs_document", "written_by_game.json")},
      {"scores.json", written("scores_document", "written_by_game.json")},
      {"push-service.json", written("push_service_document", "written_by_game.json")},
      {"credentials.json", written("credentials_document", "written_by_game.json")},
  };
};

// The screens that read the documents, with a purchase of the 50-caps pack in the store. Only
// commands that cannot fail, so that an alert a damaged value raises changes nothing but the taps;
// `storeAlert` closes the one alert the store home is expected to raise.
std::string storeVisit(bool storeAlert) {
  return std::string(
             "goto virarivi.rewardstore.rewardstorehome\n"
             "wait 800\n") +
         (storeAlert ? "tap-text OK\nwait 300\n" : "") +
         "tap 665 195\n"
         "wait 800\n"
         "tap 480 873\n"
         "wait 700\n"
         "tap 400 760\n"
         "wait 300\n"
         "tap 400 1090\n"
         "wait 300\n"
         "tap 400 720\n"
         "wait 500\n"
         "goto virarivi.rewardstore.transactions\n"
         "wait 500\n"
         "tap 700 860\n"
         "wait 300\n";
}
constexpr const char* kStart = "wait 1000\n";
constexpr const char* kCareerScreens =
    "goto virarivi.gamehistory\n"
    "wait 500\n"
    "goto virarivi.virariviprofiles\n"
    "wait 500\n"
    "goto virarivi.virariviprofiledetail\n"
    "wait 500\n"
    "goto virarivi.slots\n"
    "wait 500\n"
    "goto virarivi.usezyncaps\n"
    "wait 500\n"
    "goto virarivi.virariviplaytype\n"
    "wait 500\n";
// The high scores on their second tab, then the settings with a theme chosen.
constexpr const char* kScoresAndSettings =
    "goto scores\n"
    "wait 500\n"
    "tap 151 234\n"
    "wait 300\n"
    "goto settings\n"
    "wait 500\n"
    "tap 400 500\n"
    "wait 500\n";

std::string everyReader(bool storeAlert = false) {
  return std::string(kStart) + "goto virarivi.virariviplaytype\nwait 600\n" + storeVisit(storeAlert) + kCareerScreens +
         kScoresAndSettings;
}

// The played matches: the history on its newest record and the opponent's side of it, closed back
// to the same record, the next older record and its opponent, the profile's figures; then a whole
// career game, booked into the history at its end, and the history again with it. The screens
// showing the records are dumped (kMatchScreenDumps).
constexpr const char* kMatchHistoryScreens =
    "goto virarivi.gamehistory\n"
    "wait 500\n"
    "dump history_newest\n"
    "tap 400 1045\n"
    "wait 500\n"
    "dump opponent_newest\n"
    "tap 680 120\n"
    "wait 500\n"
    "tap 715 1045\n"
    "wait 300\n"
    "dump history_older\n"
    "tap 400 1045\n"
    "wait 500\n"
    "dump opponent_older\n"
    "tap 680 120\n"
    "wait 500\n"
    "goto virarivi.virariviprofiledetail\n"
    "wait 500\n"
    "goto virarivi.virariviplaytype\n"
    "wait 600\n"
    "tap 278 735\n"
    "wait 500\n"
    "expect-scene virarivi.playvirarivi\n"
    "wait 121000\n"
    "expect-text Game Complete\n"
    "tap-text Summary\n"
    "wait 500\n"
    "expect-scene virarivi.gamesummary\n"
    "goto virarivi.gamehistory\n"
    "wait 500\n"
    "dump history_booked\n";
const char* const kMatchScreenDumps[] = {"history_newest", "opponent_newest", "history_older", "opponent_older",
                                         "history_booked"};

// The game keeps its played matches with the solo games, where the history screens read them, and
// reads the multiplayer file of the same form: a damaged match history stands in both.
void plantMatchesInBothHistories(const std::string& name, std::map<std::string, json>& files) {
  if (name == "multihistory.json") files["solohistory.json"] = files[name];
}

// The screens that read one document: the start-up reads them all; the preferences and the high
// scores are read past it only by their own screens, the push service's document by the store's
// reports.
std::string readersOf(const std::string& document) {
  if (document == "prefs.json" || document == "scores.json") return std::string(kStart) + kScoresAndSettings;
  if (document == "push-service.json") return std::string(kStart) + storeVisit(false);
  if (document == "multihistory.json") return std::string(kStart) + kMatchHistoryScreens;
  return everyReader();
}

// Plays the real executable on a documents folder of its own.
struct Player {
  testing_support::TempDir dir;

  void plant(const Documents& docs) {
    std::filesystem::remove_all(dir.file("docs"));
    std::filesystem::remove_all(dir.file("out"));
    std::filesystem::create_directories(dir.file("docs"));
    for (auto& [name, doc] : docs.files) writeFile(dir.file("docs/" + name), doc.dump());
  }
  testing_support::ProgramResult play(const std::string& script, const std::string& link = "",
                                      const std::string& before = "") {
    writeFile(dir.file("script.txt"), script);
    std::string command = std::string(LINTREL_BUILD_DIR) + "/lintrel --headless --documents " + dir.file("docs") +
                          " --seed 7 --clock 1767230000 --script " + dir.file("script.txt") + " --out " +
                          dir.file("out") + (link.empty() ? "" : " '" + link + "'");
    return runProgram(before.empty() ? command : "sh -c \"" + before + "; exec " + command + "\"");
  }
  json document(const std::string& name) {
    std::ifstream in(dir.file("docs/" + name));
    return in ? json::parse(in, nullptr, false) : json();
  }
  // What went wrong in a run: an abnormal end, a sanitizer's or the runtime's report, a balance
  // below 0. Empty when the run played through.
  std::string faultOf(const testing_support::ProgramResult& r) {
    if (r.status != 0) return "exit status " + std::to_string(r.status) + "\n" + r.output.substr(0, 4000);
    for (const char* sign : {"runtime error", "AddressSanitizer", "terminate called", "Aborted"})
      if (r.output.find(sign) != std::string::npos) return std::string(sign) + "\n" + r.output.substr(0, 4000);
    const json g = document("globals.json");
    for (const char* balance : {"zynCapBalance", "rewardPointBalance"})
      if (g.is_object() && g.contains(balance) && g[balance].is_number() && g[balance].get<double>() < 0)
        return std::string(balance) + " below 0: " + g[balance].dump();
    return "";
  }
  // After a damaged match history and a game booked: the game is added to the profile's records
  // and none of those that were records is lost; the multiplayer file, which the game only reads,
  // stays as it was planted.
  std::string historyFaultOf(const Documents& planted) {
    auto records = [](const json& history) -> std::size_t {
      if (!history.is_object() || !history.contains("Default") || !history["Default"].is_array()) return 0;
      return std::count_if(history["Default"].begin(), history["Default"].end(),
                           [](const json& r) { return r.is_object(); });
    };
    const std::size_t before = records(planted.files.at("solohistory.json"));
    const std::size_t after = records(document("solohistory.json"));
    if (after != before + 1)
      return "the history holds " + std::to_string(after) + " records after a game booked on " + std::to_string(before);
    if (document("multihistory.json") != planted.files.at("multihistory.json")) return "multihistory.json changed";
    return offScreenText(kMatchScreenDumps);
  }
  // The first text of the dumped screens that does not end within the screen's width.
  template <std::size_t N>
  std::string offScreenText(const char* const (&dumps)[N]) {
    for (const char* name : dumps) {
      std::ifstream in(dir.file("out/" + std::string(name) + ".json"));
      const json dump = json::parse(in, nullptr, false);
      if (!dump.is_object() || !dump.contains("objects")) return std::string(name) + ": no dump";
      for (const json& o : dump["objects"])
        if (o.contains("text") && (o["bounds"][0] < 0 || o["bounds"][2] > 800))
          return std::string(name) + ": " + o["text"].dump() + " runs off the screen, " + o["bounds"].dump();
    }
    return "";
  }
  // What went wrong in a run on a damaged document.
  std::string faultOf(const std::string& document, const testing_support::ProgramResult& r, const Documents& planted) {
    std::string fault = faultOf(r);
    if (fault.empty() && document == "multihistory.json") fault = historyFaultOf(planted);
    return fault;
  }
  long long caps() {
    const json g = document("globals.json");
    return g.contains("zynCapBalance") && g["zynCapBalance"].is_number_integer() ? g["zynCapBalance"].get<long long>() : -1;
  }
};

struct DamagedDocumentsTest : ::testing::Test {
  Player player;

  void plant(const Documents& docs) { player.plant(docs); }
  testing_support::ProgramResult play(const std::string& script, const std::string& link = "",
                                      const std::string& before = "") {
    return player.play(script, link, before);
  }
  json document(const std::string& name) { return player.document(name); }
  void expectPlayedThrough(const testing_support::ProgramResult& r) { EXPECT_EQ(player.faultOf(r), ""); }
  long long caps() { return player.caps(); }
};

const std::vector<json>& badValues() {
  static const std::vector<json> values = {"x", 5, nullptr, json::array({1}), json{{"a", 1}}, 1e300, -1, LLONG_MAX};
  return values;
}

// Every field of every record in a document replaced by one value: the document's own fields, and
// the fields of the records in its lists and maps (when `wholeLists`, the lists themselves instead).
json spoiled(const json& doc, const json& bad, bool wholeLists) {
  auto isRecordList = [](const json& v) { return v.is_array() && !v.empty() && v[0].is_object(); };
  if (doc.is_array()) {
    json out = json::array();
    for (const json& e : doc) out.push_back(e.is_object() ? spoiled(e, bad, wholeLists) : bad);
    return out;
  }
  json out = json::object();
  for (auto& [key, value] : doc.items()) {
    const bool nested = value.is_object() || isRecordList(value);
    out[key] = nested && !wholeLists ? spoiled(value, bad, false) : bad;
  }
  return out;
}

// One program run per case; a test per document keeps each within a checked build's test timeout.
struct DamagedDocument : DamagedDocumentsTest, ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedDocument, EveryFieldOfEveryRecordHoldingEachKindOfBadValue) {
  const std::string name = GetParam();
  const std::string script = everyReader() + (name == "multihistory.json" ? kMatchHistoryScreens : "");
  for (bool wholeLists : {false, true})
    for (const json& bad : badValues()) {
      SCOPED_TRACE(name + (wholeLists ? " fields" : " record fields") + " = " + bad.dump());
      Documents docs;
      docs.files[name] = spoiled(docs.files[name], bad, wholeLists);
      plantMatchesInBothHistories(name, docs.files);
      plant(docs);
      EXPECT_EQ(player.faultOf(name, play(script), docs), "");
    }
}

// Every place in a document where a value can stand: each field of the document and of its records,
// and for a list of records its first record and that record's fields (the others have the same
// fields).
void collectFields(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
  if (value.is_object()) {
    for (auto& [key, field] : value.items()) {
      out.push_back(at / key);
      collectFields(field, at / key, out);
    }
  } else if (value.is_array() && !value.empty() && value[0].is_object()) {
    out.push_back(at / 0);
    collectFields(value[0], at / 0, out);
  }
}

std::vector<json::json_pointer> fieldsOf(const json& doc) {
  std::vector<json::json_pointer> out;
  collectFields(doc, json::json_pointer(), out);
  return out;
}

// Runs every case on its own copy of the documents, a few programs at a time; gives the faults found.
std::vector<std::string> playEach(const std::string& document, const std::vector<std::pair<std::string, Documents>>& cases,
                                  const std::string& script) {
  // A few at a time: the machine's other tests (and other builds) run beside these.
  const unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<Player> players(jobs);  // made here: their folders are named from one counter
  std::vector<std::string> faults;
  std::mutex faultsLock;
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (Player& p : players)
    workers.emplace_back([&, &player = p] {
      for (std::size_t i = next++; i < cases.size(); i = next++) {
        player.plant(cases[i].second);
        std::string fault = player.faultOf(document, player.play(script), cases[i].second);
        if (fault.empty()) continue;
        std::lock_guard<std::mutex> hold(faultsLock);
        faults.push_back(cases[i].first + ": " + fault);
      }
    });
  for (auto& w : workers) w.join();
  return faults;
}

TEST_P(DamagedDocument, EachFieldAloneHoldingEachKindOfBadValue) {
  const std::string name = GetParam();
  const Documents written;
  std::vector<std::pair<std::string, Documents>> cases;
  for (const auto& field : fieldsOf(written.files.at(name)))
    for (const json& bad : badValues()) {
      if (written.files.at(name)[field] == bad) continue;
      Documents docs;
      docs.files[name][field] = bad;
      plantMatchesInBothHistories(name, docs.files);
      cases.emplace_back(name + field.to_string() + " = " + bad.dump(), std::move(docs));
    }
  ASSERT_FALSE(cases.empty());
  for (const std::string& fault : playEach(name, cases, readersOf(name))) ADD_FAILURE() << fault;
}

// The matches the history was seeded with are casual and carry no settled ratings: a ranked match's
// own are planted on its first record, each holding each kind of bad value.
TEST_F(DamagedDocumentsTest, ARankedMatchWithItsSettledRatingsHoldingEachKindOfBadValue) {
  std::vector<std::pair<std::string, Documents>> cases;
  for (const char* field : {"/Default/0/newELO", "/Default/0/opponents/0/newELO", "/Default/0/opponents/0/eloRatingChange"})
    for (const json& bad : badValues()) {
      Documents docs;
      json& matches = docs.files["multihistory.json"];
      matches[json::json_pointer("/Default/0/matchType")] = "ranked";
      matches[json::json_pointer(field)] = bad;
      plantMatchesInBothHistories("multihistory.json", docs.files);
      cases.emplace_back(std::string(field) + " = " + bad.dump(), std::move(docs));
    }
  for (const std::string& fault : playEach("multihistory.json", cases, readersOf("multihistory.json")))
    ADD_FAILURE() << fault;
}

struct KnownBadValue {
  const char* document;
  json::json_pointer where;
  json value;
  bool storeAlert = false;  // the store home tells of it (a boost that has ended)
};

// The bad values found by hand, each planted alone.
std::vector<KnownBadValue> knownBadValues() {
  const long long now = 1767230000;  // the clock the runs start at
  json boost = {{"productId", "brzl.es.boosts.7"}, {"boosttype", "experience"}, {"boostvalue", 0.5},
                {"startTime", now}, {"duration", 604800}, {"disabled", false}};
  auto with = [&](const char* key, json v) {
    json b = boost;
    b[key] = std::move(v);
    return json::array({b});
  };
  return {
      {"store-sandbox.json", json::json_pointer("/unfinished"), json::array({5})},
      {"store-sandbox.json", json::json_pointer("/unfinished"), json::array({nullptr})},
      {"store-sandbox.json", json::json_pointer("/unfinished"), json::array({{{"identifier", 5}}})},
      {"store-sandbox.json", json::json_pointer("/unfinished"), json::array({{{"productIdentifier", "brzl.es.boosts.11"}}})},
      {"store-sandbox.json", json::json_pointer("/unfinished"), "x"},
      {"store-sandbox.json", json::json_pointer("/lastSerial"), "x"},
      {"store-sandbox.json", json::json_pointer("/lastSerial"), LLONG_MAX},
      {"globals.json", json::json_pointer("/boosts"), json::array({5})},
      {"globals.json", json::json_pointer("/boosts"), with("boostvalue", "x")},
      {"globals.json", json::json_pointer("/boosts"), with("duration", "x"), true},
      {"globals.json", json::json_pointer("/boosts"), with("duration", LLONG_MAX)},
      {"globals.json", json::json_pointer("/transactions/0/iapUsed"), "yes"},
      {"globals.json", json::json_pointer("/transactions/0/previousRewardPointBalance"), "abc"},
      {"globals.json", json::json_pointer("/transactions/0/iapUsed"), false},
      {"globals.json", json::json_pointer("/transactions/0/transactionIdentifier"), 5},
      {"globals.json", json::json_pointer("/transactions/0/amount"), 1e300},
      {"globals.json", json::json_pointer("/zynCapBalance"), LLONG_MAX},
      {"globals.json", json::json_pointer("/zynCapBalance"), LLONG_MAX - 20},
      {"globals.json", json::json_pointer("/quickPlayGames"), LLONG_MAX},
      {"globals.json", json::json_pointer("/rewardPointBalance"), 1e300},
      {"profiles.json", json::json_pointer("/0/level"), LLONG_MAX},
      {"profiles.json", json::json_pointer("/0/experienceForLevel"), LLONG_MAX},
      {"solohistory.json", json::json_pointer("/Default/0/bonusTimeGained"), 1e300},
      {"solohistory.json", json::json_pointer("/Default/0/endTimestamp"), LLONG_MAX},
  };
}

TEST_P(DamagedDocument, EachKnownBadValueAloneStillSellsTheCapsPack) {
  for (const KnownBadValue& c : knownBadValues()) {
    if (c.document != std::string(GetParam())) continue;
    SCOPED_TRACE(std::string(c.document) + c.where.to_string() + " = " + c.value.dump());
    Documents docs;
    docs.files[c.document][c.where] = c.value;
    plant(docs);
    const long long before = caps();
    auto r = play(everyReader(c.storeAlert));
    expectPlayedThrough(r);
    const long long bought = before > LLONG_MAX - 50 ? LLONG_MAX : before + 50;
    EXPECT_EQ(caps(), bought) << "the pack sold once, and the balance did not wrap";
    EXPECT_EQ(document("store-sandbox.json")["unfinished"], json::array()) << "the store finished its sale";
    // The next start is clean: nothing is told again, nothing more is granted.
    auto again = play("wait 1000\ngoto virarivi.rewardstore.rewardstorehome\nwait 800\n");
    expectPlayedThrough(again);
    EXPECT_EQ(caps(), bought);
    EXPECT_EQ(again.output.find("damaged document: store-sandbox.json"), std::string::npos) << again.output;
  }
}

TEST_F(DamagedDocumentsTest, ALinkNestedSixtyThousandDeepOnAPhoneSizedStack) {
  plant(Documents{});
  std::string link = "qdw2://invite";
  for (int i = 0; i < 60000; ++i) link += "[]";
  link += "=1";
  auto r = play("wait 1500\nexpect-text The invitation code has expired, cannot join game.\n", link, "ulimit -s 1024");
  expectPlayedThrough(r);
}

INSTANTIATE_TEST_SUITE_P(, DamagedDocument,
                         ::testing::Values("globals.json", "profiles.json", "solohistory.json", "multihistory.json",
                                           "store-sandbox.json", "prefs.json", "scores.json", "push-service.json",
                                           "credentials.json"),
                         [](const auto& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find_first_of(".-"));
                         });

}  // namespace
