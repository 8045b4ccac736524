// The road of a career game through the real executables: the menu, Play Career, the career home,
// a whole career game left untouched to its end panel, the summary, Continue, the career home and
// the history; in the free edition the second game passes the career intermission and its ad first.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::runProgram;
using testing_support::writeFile;

const std::string kToHome =
    "wait 1000\n"
    "expect-scene menu\n"
    "tap-text Play Career\n"
    "wait 500\n"
    "expect-scene virarivi.virariviplaytype\n";

// The start button (its label ends in blanks after the first game), a whole game with the profile's
// extra-time perk and its Bonus Stage, and the end panel's Summary while the panel shows (ten
// seconds, from about 138 s into the first game, which opens with The Helper's board callouts, and
// from about 117 s into later ones).
std::string careerGame(bool first) {
  return std::string(
             "tap 278 735\n"
             "wait 500\n"
             "expect-scene virarivi.playvirarivi\n") +
         (first ? "wait 142000\n" : "wait 121000\n") +
         "expect-text Game Complete\n"
         "tap-text Summary\n"
         "wait 500\n";
}

const std::string kSummaryToHome =
    "expect-scene virarivi.gamesummary\n"
    "expect-text Career Game Summary\n"
    "tap-text Continue\n"
    "wait 500\n"
    "expect-scene virarivi.virariviplaytype\n";

const std::string kIntermission =
    "expect-scene virarivi.interstitial\n"
    "expect-text Intermission\n"
    "wait 3200\n"
    "# the ad is up; its close control comes 2000 ms later\n"
    "wait 2100\n"
    "tap-text X\n"
    "wait 300\n"
    "expect-text Intermission\n"
    "tap-text Continue\n"
    "wait 500\n";

const std::string kHistory =
    "tap-text History\n"
    "wait 500\n"
    "expect-scene virarivi.gamehistory\n"
    "expect-text Career History\n"
    "expect-text Solo\n"
    "tap-text Back\n"
    "wait 500\n"
    "expect-scene virarivi.virariviplaytype\n";

struct CareerRoadTest : ::testing::Test {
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
  // Every game is booked to the Default profile and kept in its history.
  void expectBooked(std::size_t games) {
    nlohmann::json history = document("solohistory.json")["Default"];
    ASSERT_TRUE(history.is_array());
    EXPECT_EQ(history.size(), games);
    nlohmann::json profiles = document("profiles.json");
    ASSERT_TRUE(profiles.is_array());
    EXPECT_EQ(profiles[0]["gamesPlayed"], games);
    EXPECT_EQ(document("globals.json")["playedIntro"], true);
  }
};

TEST_F(CareerRoadTest, FreeEditionTwiceWithTheIntermissionBeforeTheSecondSummary) {
  auto r = play("lintrel", kToHome + "expect-text Start First Game\n" + careerGame(true) + kSummaryToHome +
                               careerGame(false) + kIntermission + kSummaryToHome + kHistory);
  ASSERT_EQ(r.status, 0) << r.output;
  expectBooked(2);
}

TEST_F(CareerRoadTest, ProEditionGoesStraightToTheSummary) {
  auto r = play("lintrel-pro", kToHome + "expect-text Start First Game\n" + careerGame(true) + kSummaryToHome +
                                   careerGame(false) + kSummaryToHome + kHistory);
  ASSERT_EQ(r.status, 0) << r.output;
  expectBooked(2);
}

}  // namespace
