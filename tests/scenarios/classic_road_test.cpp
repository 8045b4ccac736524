// The road of a Classic game through the real executables: the menu, Challenge Modes, the Classic
// tile, a whole game left untouched to its summary, Continue, and back on page 1; in the free
// edition every second game passes the intermission and its ad first.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::runProgram;
using testing_support::writeFile;

// A whole game: the countdown, 493 ticks of 200 ms, the Bonus Stage and the summary come after
// about 112 s; the summary waits 15 s for Continue before it leaves by itself.
constexpr const char* kWholeGame = "wait 116000\n";

const std::string kToModes =
    "wait 1000\n"
    "expect-scene menu\n"
    "tap-text Challenge Modes\n"
    "wait 500\n"
    "# the first visit recommends the introductory match\n"
    "tap-text Skip\n"
    "wait 500\n"
    "expect-scene modes\n";

const std::string kClassicGame = std::string(
                                     "tap-text Classic\n"
                                     "wait 500\n"
                                     "expect-scene play\n") +
                                 kWholeGame +
                                 "expect-text Share Score\n"
                                 "tap-text Continue\n"
                                 "wait 500\n";

const std::string kIntermission =
    "expect-scene qplayinterstitial\n"
    "expect-text Intermission\n"
    "wait 3200\n"
    "# the ad is up; its close control comes 2000 ms later\n"
    "expect-text More Games\n"
    "wait 2100\n"
    "tap-text X\n"
    "wait 300\n"
    "expect-text Intermission\n"
    "tap-text Continue\n"
    "wait 500\n";

struct ClassicRoadTest : ::testing::Test {
  testing_support::TempDir dir;

  testing_support::ProgramResult play(const std::string& program, const std::string& script) {
    writeFile(dir.file("script.txt"), script);
    return runProgram(std::string(LINTREL_BUILD_DIR) + "/" + program + " --headless --documents " + dir.file("docs") +
                      " --seed 7 --clock 1767225600 --script " + dir.file("script.txt") + " --out " + dir.file("out"));
  }
  nlohmann::json document(const std::string& name) {
    std::ifstream in(dir.file("docs/" + name));
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
  }
  // The Classic list holds the default 1000 and one entry per finished game (an untouched game
  // scores nothing), best first.
  void expectClassicList(std::size_t games) {
    nlohmann::json list = document("scores.json")["scores"];
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), games + 1) << list.dump();
    EXPECT_EQ(list[0]["points"], 1000);
    for (std::size_t i = 1; i < list.size(); ++i) {
      EXPECT_EQ(list[i]["points"], 0);
      EXPECT_EQ(list[i]["date"], "Jan 01, 2026");
    }
  }
};

TEST_F(ClassicRoadTest, FreeEditionTwiceWithTheIntermissionBeforeTheSecondReturn) {
  auto r = play("lintrel", kToModes + kClassicGame + "expect-scene modes\n" + kClassicGame + kIntermission +
                               "expect-scene modes\n");
  ASSERT_EQ(r.status, 0) << r.output;
  expectClassicList(2);
  EXPECT_EQ(document("globals.json")["quickPlayGames"], 2);
}

TEST_F(ClassicRoadTest, ProEditionGoesStraightBackToTheModes) {
  // The second return is the one the intermission would take; the Pro edition passes it by.
  auto r = play("lintrel-pro", kToModes + kClassicGame + "expect-scene modes\n" + kClassicGame +
                                   "expect-scene modes\n");
  ASSERT_EQ(r.status, 0) << r.output;
  expectClassicList(2);
  EXPECT_EQ(document("globals.json")["quickPlayGames"], 2);
}

}  // namespace
