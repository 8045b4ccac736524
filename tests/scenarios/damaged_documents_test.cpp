// Damaged stored documents through the real executable: a bad value planted in the documents the game
// wrote, then a career game and every screen that reads them played, a purchase included. In each
// case the game plays through, books the game, keeps every other record and field as it was and sets
// nothing aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/system/bounded_json.hpp"
#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using nlohmann::json;
using Pointer = json::json_pointer;
using testing_support::runProgram;
using testing_support::writeFile;

json fromSource(const std::string& file) {
  std::ifstream in(std::string(LINTREL_SOURCE_DIR) + "/tests/" + file);
  return json::parse(in);
}

// The documents a player's folder holds after a career game, a social login, a store purchase and a
// score posted to the game network, as the game wrote them (most are also the fuzz targets' seeds).
json written(const std::string& target, const std::string& file) { return fromSource("fuzz/corpus/" + target + "/" + file); }

// A bad value as it is planted. `reads` is the value as the game's readers hold it; what no JSON
// value holds (1e400, -0, a lone surrogate, a key written twice) is planted as its text.
struct BadValue {
  std::string name;
  json reads;
  std::string text;         // planted in place of the value when not empty
  bool repeatsKey = false;  // in a record, the key written twice: as the game wrote it, then `reads`
  bool large = false;       // past the size bound when it stands in many fields at once

  // The text planted in place of a value the game wrote as `was`, under `key` in a record (none: in a
  // list).
  std::string planted(const json& was, const std::string* key) const {
    if (repeatsKey && key) return was.dump() + ", " + json(*key).dump() + ": " + reads.dump();
    return text.empty() ? reads.dump() : text;
  }
};

json nested(int depth) {
  json v = 1;
  for (int i = 0; i < depth; ++i) v = json::array({v});
  return v;
}

const std::vector<BadValue>& badValues() {
  static const std::vector<BadValue> values = {
      {"\"x\"", "x"},
      {"5", 5},
      {"null", nullptr},
      {"[1]", json::array({1})},
      {"{\"a\": 1}", json{{"a", 1}}},
      {"1e300", 1e300},
      {"-1", -1},
      {"2^63-1", LLONG_MAX},
      {"2^64-1", 18446744073709551615ULL},
      {"-0", 0, "-0"},
      {"1e400", nullptr, "1e400"},
      {"-1e400", nullptr, "-1e400"},
      {"40 deep", nested(40)},
      {"70 deep", nested(70)},
      {"a lone surrogate in a text", "x\xEF\xBF\xBDy", R"("x\ud800y")"},
      {"the key twice, the last a text", "x", "", true},
      {"a 3 MB text", std::string(3 << 20, 'x'), "", false, true},
  };
  return values;
}

// One bad value in place: where it stands and what the game reads there.
struct Damage {
  Pointer at;
  json reads;
};
using Damages = std::map<std::string, std::vector<Damage>>;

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
      {"game-network.json", fromSource("scenarios/documents/game-network.json")},
  };
  // Where bad values stand, per document, with what the game reads there, and the texts planted.
  std::map<std::string, std::vector<Damage>> damaged;
  std::vector<std::tuple<std::string, Pointer, std::string>> texts;

  void plant(const std::string& name, const Pointer& at, const BadValue& bad) {
    json& doc = files[name];
    const json was = doc.contains(at) ? doc[at] : json();
    const std::string key = at.back();
    const bool inRecord = doc[at.parent_pointer()].is_object();
    texts.emplace_back(name, at, bad.planted(was, inRecord ? &key : nullptr));
    doc[at] = bad.reads;
    damaged[name].push_back({at, bad.reads});
  }
  // The document's text as planted: its values, the planted texts in place.
  std::string text(const std::string& name) const {
    json doc = files.at(name);
    std::vector<std::pair<std::string, const std::string*>> spliced;
    for (const auto& [file, at, planted] : texts) {
      if (file != name) continue;
      const std::string marker = "\x01planted " + std::to_string(spliced.size()) + "\x01";
      doc[at] = marker;
      spliced.emplace_back(json(marker).dump(), &planted);
    }
    std::string out = doc.dump();
    for (const auto& [marker, planted] : spliced) out.replace(out.find(marker), marker.size(), *planted);
    return out;
  }
};

// The game keeps its played matches with the solo games, where the history screens read them, and
// reads the multiplayer file of the same form: a match history stands in both.
Documents documentsFor(const std::string& name) {
  Documents docs;
  if (name == "multihistory.json") docs.files["solohistory.json"] = docs.files[name];
  return docs;
}
void plantInBothHistories(Documents& docs, const std::string& name, const Pointer& at, const BadValue& bad) {
  docs.plant(name, at, bad);
  if (name == "multihistory.json") docs.plant("solohistory.json", at, bad);
}

// A career game from its board to its summary, its score posted to the game network's leaderboard.
// It is played first, before any screen's check can raise an alert over the summary's buttons, and
// waits out the board's first-game callouts, which a damaged count or flag brings back. Taps by
// place, as elsewhere: a level-up notice a damaged count brings covers the buttons.
constexpr const char* kCareerGame =
    "goto virarivi.playvirarivi\n"
    "wait 150000\n"
    "goto virarivi.gamesummary\n"
    "wait 500\n"
    "dump summary\n"
    "tap 400 205\n"  // Share
    "wait 500\n"
    "tap 400 600\n"  // Leaderboards
    "wait 1500\n"
    "tap 400 721\n"  // OK under "Your score has been published to the leaderboard."
    "wait 300\n";
// The screens that read the documents, with a purchase of the 50-caps pack in the store. Only
// commands that cannot fail, so that an alert a damaged value raises changes nothing but the taps.
constexpr const char* kStoreVisit =
    "goto virarivi.rewardstore.rewardstorehome\n"
    "wait 800\n"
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
constexpr const char* kStart = "wait 1000\n";
constexpr const char* kCareerScreens =
    "goto virarivi.virariviplaytype\n"
    "wait 600\n"
    "dump career_home\n"
    "goto virarivi.virariviprofiles\n"
    "wait 500\n"
    "goto virarivi.virariviprofiledetail\n"
    "wait 500\n"
    "goto virarivi.slots\n"
    "wait 500\n"
    "goto virarivi.usezyncaps\n"
    "wait 500\n";
// The high scores on their second tab and the game network's leaders, then the settings with a
// theme chosen.
constexpr const char* kScoresAndSettings =
    "goto scores\n"
    "wait 500\n"
    "tap 151 234\n"
    "wait 300\n"
    "goto settings\n"
    "wait 500\n"
    "tap 400 500\n"
    "wait 500\n";
// The history with the game just booked.
constexpr const char* kBookedHistory =
    "goto virarivi.gamehistory\n"
    "wait 500\n"
    "dump history_booked\n";

std::string everyReader() {
  return std::string(kStart) + kCareerGame + "goto virarivi.virariviplaytype\nwait 600\n" + kStoreVisit +
         kCareerScreens + kScoresAndSettings + kBookedHistory;
}

// The played matches: the history on its newest record and the opponent's side of it, closed back
// to the same record, the next older record and its opponent, the profile's figures. The screens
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
    "wait 500\n";
const char* const kMatchScreenDumps[] = {"history_newest", "opponent_newest", "history_older", "opponent_older",
                                         "history_booked"};

// The screens that read one document past the start-up, which reads them all: the preferences and
// the high scores are read by their own screens, the push service's document by the store's reports,
// the game network's by the score posted.
std::string readersOf(const std::string& document) {
  const std::string game = std::string(kStart) + kCareerGame;
  if (document == "prefs.json" || document == "scores.json") return game + kScoresAndSettings + kBookedHistory;
  if (document == "push-service.json") return game + kStoreVisit + kBookedHistory;
  if (document == "game-network.json") return game + kScoresAndSettings + kBookedHistory;
  if (document == "multihistory.json") return std::string(kStart) + kMatchHistoryScreens + kCareerGame + kBookedHistory;
  return everyReader();
}

// A count as the game reads it: a whole number from 0 up, anything else 0.
long long countIn(const json& record, const char* key) {
  if (!record.is_object() || !record.contains(key)) return 0;
  const json& v = record[key];
  if (v.is_number_unsigned()) return v.get<unsigned long long>() <= LLONG_MAX ? v.get<long long>() : 0;
  if (v.is_number_integer()) return std::max(0LL, v.get<long long>());
  if (v.is_number_float()) {
    const double d = std::floor(v.get<double>());
    return std::isfinite(d) && d >= 0 && d < 9223372036854775808.0 ? static_cast<long long>(d) : 0;
  }
  return 0;
}

std::size_t recordsOf(const json& history, const std::string& name) {
  if (!history.is_object() || !history.contains(name) || !history[name].is_array()) return 0;
  return std::count_if(history[name].begin(), history[name].end(), [](const json& r) { return r.is_object(); });
}

bool within(const Pointer& at, const Pointer& place) {
  const std::string path = at.to_string(), prefix = place.to_string();
  return path.compare(0, prefix.size(), prefix) == 0 && (path.size() == prefix.size() || path[prefix.size()] == '/');
}
// The bad value standing at `at` or around it.
const Damage* damageAt(const std::vector<Damage>& damaged, const Pointer& at) {
  for (const Damage& d : damaged)
    if (within(at, d.at)) return &d;
  return nullptr;
}
// The bad value standing at `at` or inside it.
const Damage* damageIn(const std::vector<Damage>& damaged, const Pointer& at) {
  for (const Damage& d : damaged)
    if (within(d.at, at)) return &d;
  return nullptr;
}
bool damagedUnder(const Damages& damaged, const std::string& document, const Pointer& place) {
  auto found = damaged.find(document);
  return found != damaged.end() && damageIn(found->second, place) != nullptr;
}
bool isWhole(const json& v) {
  return v.is_number_integer() && (!v.is_number_unsigned() || v.get<unsigned long long>() <= LLONG_MAX);
}

// Values the game rightly derives from a damaged one, and so may change with it: a profile's
// progression as a game is booked (a damaged counter may level it up where the undamaged one did
// not); a social-network login that lost its token or its expiry, forgotten whole; a network score,
// which shows its player's alias as of the last post.
bool derivedFromDamage(const std::string& document, const Pointer& at, const Damages& damaged) {
  static const std::set<std::string> progression = {
      "level", "experienceForLevel", "cumulativeExperience", "previousLevelExperience", "gamesPlayedThisLevel",
      "revisionPointsBalance", "perkPointsBalance", "highestScore", "totalPoints"};
  if (document == "profiles.json" && !at.empty() && progression.count(at.back()) > 0) return true;
  const Pointer expiry("/facebookAccessTokenExpiresOn");
  const bool login = document == "credentials.json" || (document == "globals.json" && at == expiry);
  if (login && (damagedUnder(damaged, "credentials.json", Pointer()) || damagedUnder(damaged, "globals.json", expiry)))
    return true;
  return document == "game-network.json" && !at.empty() && at.back() == "alias" &&
         damagedUnder(damaged, document, Pointer("/player"));
}

// Whether a record of a list may go with a bad value in it: one that means nothing without that
// field (a score without its points, a network score without its player or its value, a purchase
// report without its amount), or a boost whose start or length, read as it stands, has ended it.
bool mayGoWith(const std::string& document, const Damage& d) {
  if (d.at.empty()) return false;
  const std::string key = d.at.back();
  if (document == "scores.json") return key == "points";
  if (document == "push-service.json") return key == "amount";
  if (document == "game-network.json") return key == "playerID" || key == "value";
  if (document == "globals.json") return (key == "startTime" || key == "duration") && isWhole(d.reads);
  return false;
}

std::string shortDump(const json* v) {
  if (!v) return "nothing";
  std::string s = v->dump();
  return s.size() > 120 ? s.substr(0, 120) + "..." : s;
}

const json* child(const json* v, const std::string& key) {
  return v && v->is_object() && v->contains(key) ? &(*v)[key] : nullptr;
}
const json* child(const json* v, std::size_t i) { return v && v->is_array() && i < v->size() ? &(*v)[i] : nullptr; }

struct KeptCheck {
  const std::string& document;
  const Damages& damaged;
  const std::vector<Damage>& here;  // the bad values of this document

  // Where the damaged run lost or changed what it should keep: a value of the documents as they were
  // that the undamaged run left as it was reads back the same, and one it changed is still there, but
  // at the damaged places and what the game derives from them.
  std::string fault(const json& was, const json* baseline, const json* after, const Pointer& at) const {
    if (damageAt(here, at) || derivedFromDamage(document, at, damaged) || mayChange(was, at)) return "";
    if (!after) return document + at.to_string() + " is gone";
    const bool runKeptIt = baseline && *baseline == was;
    if (was.is_object() && after->is_object()) {
      for (const auto& [key, value] : was.items())
        if (std::string f = fault(value, child(baseline, key), child(after, key), at / key); !f.empty()) return f;
      return "";
    }
    if (was.is_array() && after->is_array()) return listFault(was, baseline, *after, at);
    if (runKeptIt && *after != was) return document + at.to_string() + " reads " + shortDump(after) + ", was " + shortDump(&was);
    return "";
  }

  // A record whose bad value decides what it is (see mayGoWith) may change or go with it; so may one
  // that holds nothing but bad values.
  bool mayChange(const json& was, const Pointer& at) const {
    for (const Damage& d : here)
      if (!d.at.empty() && d.at.parent_pointer() == at && mayGoWith(document, d)) return true;
    return was.is_object() && allDamaged(was, at);
  }
  bool allDamaged(const json& was, const Pointer& at) const {
    if (damageAt(here, at)) return true;
    if (was.empty() || !(was.is_object() || was.is_array())) return false;
    if (was.is_array()) {
      for (std::size_t i = 0; i < was.size(); ++i)
        if (!allDamaged(was[i], at / i)) return false;
      return true;
    }
    for (const auto& [key, value] : was.items())
      if (!allDamaged(value, at / key)) return false;
    return true;
  }

  // A list keeps its records in place while none of them went; else each record the undamaged run
  // kept is still there, wherever it stands (a game booked into a history, a record that went).
  std::string listFault(const json& was, const json* baseline, const json& after, const Pointer& at) const {
    bool inPlace = was.size() == after.size();
    for (std::size_t i = 0; i < was.size() && inPlace; ++i) inPlace = !damageAt(here, at / i) && !mayChange(was[i], at / i);
    if (inPlace) {
      for (std::size_t i = 0; i < was.size(); ++i)
        if (std::string f = fault(was[i], child(baseline, i), &after[i], at / i); !f.empty()) return f;
      return "";
    }
    for (std::size_t i = 0; i < was.size(); ++i) {
      if (damageAt(here, at / i)) continue;
      const bool runKeptIt = baseline && baseline->is_array() && std::find(baseline->begin(), baseline->end(), was[i]) != baseline->end();
      if (!runKeptIt) continue;
      const bool kept = std::any_of(after.begin(), after.end(), [&](const json& a) { return fault(was[i], &was[i], &a, at / i).empty(); });
      if (kept || mayChange(was[i], at / i)) continue;
      return document + (at / i).to_string() + " is gone: " + shortDump(&was[i]);
    }
    return "";
  }
};

// Plays the real executable on a documents folder of its own.
struct Player {
  testing_support::TempDir dir;

  void plant(const Documents& docs) {
    std::filesystem::remove_all(dir.file("docs"));
    std::filesystem::remove_all(dir.file("out"));
    std::filesystem::create_directories(dir.file("docs"));
    for (auto& [name, doc] : docs.files) writeFile(dir.file("docs/" + name), docs.text(name));
  }
  testing_support::ProgramResult play(const std::string& script, const std::string& link = "",
                                      const std::string& before = "") {
    writeFile(dir.file("script.txt"), script);
    std::string command = std::string(LINTREL_BUILD_DIR) + "/lintrel --headless --documents " + dir.file("docs") +
                          " --seed 7 --clock 1767230000 --script " + dir.file("script.txt") + " --out " +
                          dir.file("out") + (link.empty() ? "" : " '" + link + "'");
    return runProgram(before.empty() ? command : "sh -c \"" + before + "; exec " + command + "\"");
  }
  // A document as the game reads it (a planted 1e400 the game never wrote over reads as null).
  json document(const std::string& name) {
    std::ifstream in(dir.file("docs/" + name), std::ios::binary);
    if (!in) return json();
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return eng::parseStoredJson(text).value_or(json(json::value_t::discarded));
  }
  std::map<std::string, json> documents(const Documents& planted) {
    std::map<std::string, json> out;
    for (const auto& [name, doc] : planted.files) out[name] = document(name);
    return out;
  }
  json dump(const std::string& name) {
    std::ifstream in(dir.file("out/" + name + ".json"));
    return json::parse(in, nullptr, false);
  }
  bool shows(const std::string& dumpName, const std::string& fragment) {
    const json d = dump(dumpName);
    if (!d.is_object() || !d.contains("objects")) return false;
    return std::any_of(d["objects"].begin(), d["objects"].end(), [&](const json& o) {
      return o.contains("text") && o["text"].is_string() && o["text"].get<std::string>().find(fragment) != std::string::npos;
    });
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
  // A document the game set aside: only one that is not JSON or is past the size bound may be.
  std::string setAsideFault() {
    for (const auto& e : std::filesystem::directory_iterator(dir.file("docs")))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos)
        return e.path().filename().string() + " was set aside";
    return "";
  }
  // The career game is booked to the current profile: exactly one profile is current, no profile was
  // made beside the stored ones, its games played and its history grew by one.
  std::string bookingFault(const Documents& planted) {
    const json profiles = document("profiles.json");
    const json& was = planted.files.at("profiles.json");
    if (!profiles.is_array()) return "profiles.json is no list";
    std::vector<std::size_t> current;
    for (std::size_t i = 0; i < profiles.size(); ++i)
      if (profiles[i].is_object() && profiles[i].value("current", json()) == "true") current.push_back(i);
    if (current.size() != 1) return std::to_string(current.size()) + " profiles are current: " + shortDump(&profiles);
    const std::size_t stored =
        was.is_array() ? std::count_if(was.begin(), was.end(), [](const json& p) { return p.is_object(); }) : 0;
    if (profiles.size() != std::max<std::size_t>(stored, 1))
      return std::to_string(profiles.size()) + " profiles after the game, " + std::to_string(stored) + " stored";
    const json& profile = profiles[current[0]];
    if (!profile.contains("name") || !profile["name"].is_string() || profile["name"].get<std::string>().empty())
      return "the current profile has no name: " + shortDump(&profile);
    const std::string name = profile["name"];
    const json wasProfile = was.is_array() && current[0] < was.size() ? was[current[0]] : json();
    const long long games = countIn(wasProfile, "gamesPlayed");
    const long long booked = games == LLONG_MAX ? games : games + 1;
    if (profile.value("gamesPlayed", json()) != booked)
      return "gamesPlayed " + shortDump(&profile["gamesPlayed"]) + " after a game booked on " + std::to_string(games);
    const std::size_t before = recordsOf(planted.files.at("solohistory.json"), name);
    const std::size_t after = recordsOf(document("solohistory.json"), name);
    if (after != std::min<std::size_t>(before + 1, 50))
      return "the history holds " + std::to_string(after) + " games after a game booked on " + std::to_string(before);
    return "";
  }
  // Every record and field but the damaged ones reads back as it was: as the undamaged run left it.
  std::string keptFault(const Documents& was, const std::map<std::string, json>& baseline, const Documents& planted) {
    static const std::vector<Damage> none;
    for (const auto& [name, doc] : was.files) {
      auto damaged = planted.damaged.find(name);
      const KeptCheck check{name, planted.damaged, damaged == planted.damaged.end() ? none : damaged->second};
      const json after = document(name);
      const bool there = std::filesystem::exists(dir.file("docs/" + name)) && !after.is_discarded();
      if (std::string f = check.fault(doc, &baseline.at(name), there ? &after : nullptr, Pointer()); !f.empty())
        return f;
    }
    return "";
  }
  // The first text of the dumped screens that does not end within the screen's width.
  template <std::size_t N>
  std::string offScreenText(const char* const (&dumps)[N]) {
    for (const char* name : dumps) {
      const json d = dump(name);
      if (!d.is_object() || !d.contains("objects")) return std::string(name) + ": no dump";
      for (const json& o : d["objects"])
        if (o.contains("text") && (o["bounds"][0] < 0 || o["bounds"][2] > 800))
          return std::string(name) + ": " + o["text"].dump().substr(0, 120) + " runs off the screen, " + o["bounds"].dump();
    }
    return "";
  }
  // What went wrong in a run on damaged documents, against the run on the same documents undamaged.
  std::string faultOf(const std::string& document, const testing_support::ProgramResult& r, const Documents& planted,
                      const Documents& was, const std::map<std::string, json>& baseline) {
    for (const std::string& fault : {faultOf(r), setAsideFault(), bookingFault(planted)})
      if (!fault.empty()) return fault;
    if (std::string fault = keptFault(was, baseline, planted); !fault.empty()) return fault;
    if (document == "multihistory.json") return offScreenText(kMatchScreenDumps);
    return "";
  }
  long long caps() {
    const json g = document("globals.json");
    return g.contains("zynCapBalance") && g["zynCapBalance"].is_number_integer() ? g["zynCapBalance"].get<long long>() : -1;
  }
};

// What the script leaves of the documents undamaged, played once per script and documents.
const std::map<std::string, json>& undamagedRun(const Documents& was, const std::string& script) {
  static std::mutex lock;
  static std::map<std::string, std::map<std::string, json>> runs;
  std::string key = script;
  for (const auto& [name, doc] : was.files) key += name + doc.dump();
  std::lock_guard<std::mutex> hold(lock);
  auto found = runs.find(key);
  if (found != runs.end()) return found->second;
  Player player;
  player.plant(was);
  const auto r = player.play(script);
  EXPECT_EQ(player.faultOf(r), "") << "the undamaged run";
  EXPECT_EQ(player.bookingFault(was), "") << "the undamaged run";
  return runs[key] = player.documents(was);
}

// One planted case, made when it is played: a case with a 3 MB value is not kept for long.
struct PlantedCase {
  std::string name;
  std::function<Documents()> make;
};

// Runs every case on its own copy of the documents, a few programs at a time; gives the faults found.
std::vector<std::string> playEach(const std::string& document, const Documents& was,
                                  const std::vector<PlantedCase>& cases, const std::string& script) {
  const std::map<std::string, json>& baseline = undamagedRun(was, script);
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
        const Documents planted = cases[i].make();
        player.plant(planted);
        std::string fault = player.faultOf(document, player.play(script), planted, was, baseline);
        if (fault.empty()) continue;
        std::lock_guard<std::mutex> hold(faultsLock);
        faults.push_back(cases[i].name + ": " + fault);
      }
    });
  for (auto& w : workers) w.join();
  return faults;
}

// Every place of a document where a bad value is planted when it stands in all of them at once: the
// document's own fields and the fields of the records in its lists and maps (when `wholeLists`, the
// lists themselves instead).
void spoiledPlaces(const json& v, const Pointer& at, bool wholeLists, std::vector<Pointer>& out) {
  auto isRecordList = [](const json& l) { return l.is_array() && !l.empty() && l[0].is_object(); };
  if (v.is_array()) {
    for (std::size_t i = 0; i < v.size(); ++i)
      if (v[i].is_object()) spoiledPlaces(v[i], at / i, wholeLists, out);
      else out.push_back(at / i);
    return;
  }
  for (const auto& [key, value] : v.items()) {
    const bool nested = value.is_object() || isRecordList(value);
    if (nested && !wholeLists) spoiledPlaces(value, at / key, false, out);
    else out.push_back(at / key);
  }
}

// Every place in a document where a value can stand: each field of the document and of its records,
// and for a list of records its first record and that record's fields (the others have the same
// fields).
void collectFields(const json& value, const Pointer& at, std::vector<Pointer>& out) {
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

std::vector<Pointer> fieldsOf(const json& doc) {
  std::vector<Pointer> out;
  collectFields(doc, Pointer(), out);
  return out;
}

// The kinds of bad value in groups, one test each, so that each test stays within a checked build's
// test timeout and the groups run side by side.
struct KindGroup {
  const char* name;
  std::size_t first, last;  // of badValues()
};
constexpr KindGroup kKindGroups[] = {{"Kinds", 0, 5}, {"Numbers", 5, 10}, {"Tokens", 10, 14}, {"Texts", 14, 17}};
void PrintTo(const KindGroup& g, std::ostream* os) { *os << g.name; }

struct DamagedDocument : ::testing::TestWithParam<std::tuple<const char*, KindGroup>> {
  std::string document() const { return std::get<0>(GetParam()); }
  std::vector<const BadValue*> kinds() const {
    std::vector<const BadValue*> out;
    const KindGroup g = std::get<1>(GetParam());
    for (std::size_t i = g.first; i < g.last; ++i) out.push_back(&badValues()[i]);
    return out;
  }
};

TEST_P(DamagedDocument, EveryFieldOfEveryRecordHoldingEachKindOfBadValue) {
  const std::string name = document();
  const Documents was = documentsFor(name);
  const std::string script = everyReader() + (name == "multihistory.json" ? kMatchHistoryScreens : "");
  std::vector<PlantedCase> cases;
  for (bool wholeLists : {false, true})
    for (const BadValue* bad : kinds()) {
      if (bad->large) continue;  // in every field at once, past the size bound: set aside, as it should be
      cases.push_back({name + (wholeLists ? " fields" : " record fields") + " = " + bad->name, [=, &was] {
                         Documents docs = was;
                         std::vector<Pointer> places;
                         spoiledPlaces(was.files.at(name), Pointer(), wholeLists, places);
                         for (const Pointer& at : places) plantInBothHistories(docs, name, at, *bad);
                         return docs;
                       }});
    }
  for (const std::string& fault : playEach(name, was, cases, script)) ADD_FAILURE() << fault;
}

TEST_P(DamagedDocument, EachFieldAloneHoldingEachKindOfBadValue) {
  const std::string name = document();
  const Documents was = documentsFor(name);
  std::vector<PlantedCase> cases;
  for (const Pointer& field : fieldsOf(was.files.at(name)))
    for (const BadValue* bad : kinds()) {
      if (bad->text.empty() && !bad->repeatsKey && was.files.at(name)[field] == bad->reads) continue;
      cases.push_back({name + field.to_string() + " = " + bad->name, [=, &was] {
                         Documents docs = was;
                         plantInBothHistories(docs, name, field, *bad);
                         return docs;
                       }});
    }
  ASSERT_FALSE(cases.empty());
  for (const std::string& fault : playEach(name, was, cases, readersOf(name))) ADD_FAILURE() << fault;
}

// The matches the history was seeded with are casual and carry no settled ratings: a ranked match's
// own are planted on its first record, each holding each kind of bad value.
struct DamagedMatchHistory : ::testing::TestWithParam<KindGroup> {};

TEST_P(DamagedMatchHistory, ARankedMatchWithItsSettledRatingsHoldingEachKindOfBadValue) {
  const KindGroup group = GetParam();
  Documents was = documentsFor("multihistory.json");
  for (const char* file : {"multihistory.json", "solohistory.json"})
    was.files[file][Pointer("/Default/0/matchType")] = "ranked";
  std::vector<PlantedCase> cases;
  for (const char* field : {"/Default/0/newELO", "/Default/0/opponents/0/newELO", "/Default/0/opponents/0/eloRatingChange"})
    for (std::size_t k = group.first; k < group.last; ++k)
      cases.push_back({std::string(field) + " = " + badValues()[k].name, [=, &was, bad = &badValues()[k]] {
                         Documents docs = was;
                         plantInBothHistories(docs, "multihistory.json", Pointer(field), *bad);
                         return docs;
                       }});
  for (const std::string& fault : playEach("multihistory.json", was, cases, readersOf("multihistory.json")))
    ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(, DamagedMatchHistory, ::testing::ValuesIn(kKindGroups),
                         [](const auto& info) { return std::string(info.param.name); });

std::string testName(const ::testing::TestParamInfo<DamagedDocument::ParamType>& info) {
  std::string name = std::get<0>(info.param);
  name = name.substr(0, name.find(".json"));
  std::erase(name, '-');
  return name + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(, DamagedDocument,
                         ::testing::Combine(::testing::Values("globals.json", "profiles.json", "solohistory.json",
                                                              "multihistory.json", "store-sandbox.json", "prefs.json",
                                                              "scores.json", "push-service.json", "credentials.json",
                                                              "game-network.json"),
                                            ::testing::ValuesIn(kKindGroups)),
                         testName);

struct DamagedDocumentsTest : ::testing::Test {
  Player player;
};

struct KnownBadValue {
  const char* document;
  Pointer where;
  BadValue value;
};

// The bad values found by hand and by the players, each planted alone.
std::vector<KnownBadValue> knownBadValues() {
  auto value = [](json v) { return BadValue{v.dump(), v}; };
  const BadValue deep = {"70 deep", nested(70)};
  const BadValue huge = {"1e400", nullptr, "1e400"};
  return {
      {"store-sandbox.json", Pointer("/unfinished"), value(json::array({5}))},
      {"store-sandbox.json", Pointer("/unfinished"), value(json::array({nullptr}))},
      {"store-sandbox.json", Pointer("/unfinished"), value(json::array({{{"identifier", 5}}}))},
      {"store-sandbox.json", Pointer("/unfinished"), value(json::array({{{"productIdentifier", "brzl.es.boosts.11"}}}))},
      {"store-sandbox.json", Pointer("/unfinished"), value("x")},
      {"store-sandbox.json", Pointer("/lastSerial"), value("x")},
      {"store-sandbox.json", Pointer("/lastSerial"), value(LLONG_MAX)},
      {"globals.json", Pointer("/boosts"), value(json::array({5}))},
      {"globals.json", Pointer("/boosts/0/boostvalue"), value("x")},
      {"globals.json", Pointer("/boosts/0/duration"), value("x")},
      {"globals.json", Pointer("/boosts/0/startTime"), value("x")},
      {"globals.json", Pointer("/boosts/0/duration"), value(LLONG_MAX)},
      {"globals.json", Pointer("/transactions/0/iapUsed"), value("yes")},
      {"globals.json", Pointer("/transactions/0/previousRewardPointBalance"), value("abc")},
      {"globals.json", Pointer("/transactions/0/iapUsed"), value(false)},
      {"globals.json", Pointer("/transactions/0/transactionIdentifier"), value(5)},
      {"globals.json", Pointer("/transactions/0/amount"), value(1e300)},
      {"globals.json", Pointer("/zynCapBalance"), value(LLONG_MAX)},
      {"globals.json", Pointer("/zynCapBalance"), value(LLONG_MAX - 20)},
      {"globals.json", Pointer("/quickPlayGames"), value(LLONG_MAX)},
      {"globals.json", Pointer("/rewardPointBalance"), value(1e300)},
      {"globals.json", Pointer("/zz"), deep},
      {"globals.json", Pointer("/rewardPointBalance"), huge},
      {"profiles.json", Pointer("/0/level"), value(LLONG_MAX)},
      {"profiles.json", Pointer("/0/level"), huge},
      {"profiles.json", Pointer("/0/experienceForLevel"), value(LLONG_MAX)},
      {"profiles.json", Pointer("/0/name"), value(5)},
      {"profiles.json", Pointer("/0/current"), value(true)},
      {"profiles.json", Pointer("/0/zz"), deep},
      {"solohistory.json", Pointer("/Default/0/bonusTimeGained"), value(1e300)},
      {"solohistory.json", Pointer("/Default/0/endTimestamp"), value(LLONG_MAX)},
      {"solohistory.json", Pointer("/Default/0/zz"), deep},
  };
}

TEST_F(DamagedDocumentsTest, EachKnownBadValueAloneKeepsWhatThePlayerOwnsAndStillSellsTheCapsPack) {
  const Documents was;
  const std::string script = everyReader();
  const std::map<std::string, json>& baseline = undamagedRun(was, script);
  for (const KnownBadValue& c : knownBadValues()) {
    SCOPED_TRACE(std::string(c.document) + c.where.to_string() + " = " + c.value.name);
    Documents docs;
    docs.plant(c.document, c.where, c.value);
    player.plant(docs);
    const long long before = player.caps();
    auto r = player.play(script);
    EXPECT_EQ(player.faultOf(c.document, r, docs, was, baseline), "");
    const long long bought = before > LLONG_MAX - 50 ? LLONG_MAX : before + 50;
    EXPECT_EQ(player.caps(), bought) << "the pack sold once, and the balance did not wrap";
    EXPECT_EQ(player.document("store-sandbox.json")["unfinished"], json::array()) << "the store finished its sale";
    EXPECT_FALSE(player.shows("career_home", "has now expired")) << "no boost ends for a damaged field";
    EXPECT_FALSE(player.shows("history_booked", "No history available")) << "the history lists the game";
    // The next start is clean: nothing is told again, nothing more is granted.
    auto again = player.play("wait 1000\ngoto virarivi.rewardstore.rewardstorehome\nwait 800\n");
    EXPECT_EQ(player.faultOf(again), "");
    EXPECT_EQ(player.caps(), bought);
    EXPECT_EQ(again.output.find("damaged document: store-sandbox.json"), std::string::npos) << again.output;
  }
}

TEST_F(DamagedDocumentsTest, APaidBoostWithADamagedDurationStillCountsAtPlayCareer) {
  Documents docs;
  docs.plant("globals.json", Pointer("/boosts/0/duration"), BadValue{"\"x\"", "x"});
  player.plant(docs);
  auto r = player.play(std::string(kStart) + "goto virarivi.virariviplaytype\nwait 600\ndump career_home\n");
  EXPECT_EQ(player.faultOf(r), "");
  EXPECT_FALSE(player.shows("career_home", "has now expired"));
  const json boosts = player.document("globals.json")["boosts"];
  ASSERT_EQ(boosts.size(), 1u);
  EXPECT_EQ(boosts[0]["duration"], 604800) << "the product's week";
  EXPECT_EQ(boosts[0]["disabled"], false) << "it counts in the next game";
}

TEST_F(DamagedDocumentsTest, ALinkNestedSixtyThousandDeepOnAPhoneSizedStack) {
  player.plant(Documents{});
  std::string link = "qdw2://invite";
  for (int i = 0; i < 60000; ++i) link += "[]";
  link += "=1";
  auto r = player.play("wait 1500\nexpect-text The invitation code has expired, cannot join game.\n", link, "ulimit -s 1024");
  EXPECT_EQ(player.faultOf(r), "");
}

}  // namespace
