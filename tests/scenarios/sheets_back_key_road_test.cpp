// The device's back key over the sheets the real game opens: each sheet goes as its own cancel
// would take it, and the screen beneath stays where the player was, its back key to the menu
// working again once the sheet is gone.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

namespace vp = lintrel::virariviprofile;

// One sheet of the real game: the steps from the menu that open it, a text of the sheet, the scene
// beneath and a text of it; what its OK would have shown instead of its cancel, and a globals key
// that only a completed sheet would write.
struct RoadSheet {
  const char* name;
  std::string open;
  std::string sheetText;
  std::string scene, sceneText;
  std::string okWouldShow = "";
  std::string neverBooked = "";
};

void PrintTo(const RoadSheet& c, std::ostream* os) { *os << c.name; }

struct SheetsBackKeyRoad : ::testing::TestWithParam<RoadSheet> {
  testing_support::TempDir dir;

  testing_support::ProgramResult play(const std::string& script) {
    testing_support::writeFile(dir.file("script.txt"), "wait 1000\nexpect-scene menu\n" + script);
    return testing_support::runProgram(std::string(LINTREL_BUILD_DIR) + "/lintrel --headless --documents " +
                                       dir.file("docs") + " --seed 7 --clock 1767225600 --script " +
                                       dir.file("script.txt") + " --out " + dir.file("out"));
  }
  // Whether the dump of that name shows a text that reads exactly so.
  bool dumpShows(const std::string& name, const std::string& text) {
    std::ifstream in(dir.file("out/" + name + ".json"));
    auto dump = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(dump.is_discarded()) << name;
    if (dump.is_discarded()) return false;
    for (const auto& o : dump["objects"])
      if (o.value("text", "") == text) return true;
    return false;
  }
};

TEST_P(SheetsBackKeyRoad, TheBackKeyClosesTheSheetAndTheScreenBeneathStays) {
  const RoadSheet& s = GetParam();
  auto r = play(s.open + "expect-text " + s.sheetText + "\nkey back\nwait 600\nexpect-scene " + s.scene +
                "\ndump after\nkey back\nwait 600\nexpect-scene menu\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(dumpShows("after", s.sheetText)) << "the sheet is gone";
  EXPECT_TRUE(dumpShows("after", s.sceneText)) << "the screen beneath shows";
  if (!s.okWouldShow.empty()) {
    EXPECT_FALSE(dumpShows("after", s.okWouldShow)) << "the back key is not the OK";
  }
  if (!s.neverBooked.empty()) {
    std::ifstream in(dir.file("docs/globals.json"));
    EXPECT_FALSE(nlohmann::json::parse(in, nullptr, false).contains(s.neverBooked));
  }
}

// The multiplayer screen's Find Match for a game type.
std::string findMatch(const std::string& gameType) {
  return "goto virarivi.multiplayer.multiplaytype\nwait 800\ntap-text " + gameType +
         "\nwait 1200\ntap-text Find Match\nwait 700\n";
}

INSTANTIATE_TEST_SUITE_P(
    TheGamesSheets, SheetsBackKeyRoad,
    ::testing::Values(
        RoadSheet{"WorldLeaders", "goto scores\nwait 600\ntap-text World Leaders\nwait 600\n", "LEADERBOARD", "scores",
                  "High Scores"},
        // Closed early, the video pays nothing and starts no cooldown.
        RoadSheet{"RewardedVideo", "goto virarivi.videoad\nwait 1500\n", "Puzzle Night", "virarivi.videoad", "Video Ad",
                  "", "videoAdCooldown"},
        // The Share screen's sign-in opens 4 s after its entry, over the screen the player went on to.
        RoadSheet{"ShareSignIn", "goto virarivi.multiplayer.facebook\nwait 300\ngoto scores\nwait 4200\n",
                  "Log in with Facebook", "scores", "High Scores"},
        RoadSheet{"UnableToConnectAlert", findMatch("Death Match"), vp::S_noInternet_Message,
                  "virarivi.multiplayer.multiplaytype", "Find Match"},
        // Its OK with no Reward Points would tell the player the fee falls short.
        RoadSheet{"BestOfFiveFeeAlert", findMatch("Best of 5"), vp::S_bestFiveBuyIn_Message,
                  "virarivi.multiplayer.multiplaytype", "Find Match", vp::S_bestFiveNotEnough_Message}),
    [](const ::testing::TestParamInfo<RoadSheet>& info) { return std::string(info.param.name); });

}  // namespace
