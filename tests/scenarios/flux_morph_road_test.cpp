// Flux and Morph through the real executable: each tile on the first Challenge Mode page opens its
// board, a whole game runs while its circles change by themselves, Restart plays the same mode
// again, and the summary's score lands in the mode's own list.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::runProgram;
using testing_support::writeFile;

const std::string kToModes =
    "wait 1000\n"
    "tap-text Challenge Modes\n"
    "wait 500\n"
    "tap-text Skip\n"
    "wait 500\n"
    "expect-scene modes\n";

// Into the mode from its tile; a few seconds of play, then Restart from the pause menu; then the
// whole new game (countdown, 493 ticks, the Bonus Stage: about 116 s, longer by the bonus time of the
// lines the events complete) to its summary, which leaves by itself 15 s later.
std::string wholeGame(const std::string& tile, const std::string& key, const std::string& title) {
  return "tap-text " + tile + "\nwait 500\nexpect-scene " + key + "\nexpect-text " + title +
         "\nexpect-text Same rules as career mode.\nwait 20000\n"
         "tap-text Pause\nwait 300\ntap-text Restart\nwait 500\n"
         "expect-scene " + key + "\nexpect-text Get Ready!\nwait 160000\n";
}

struct FluxMorphRoadTest : ::testing::Test {
  testing_support::TempDir dir;

  nlohmann::json scores() {
    std::ifstream in(dir.file("docs/scores.json"));
    return in ? nlohmann::json::parse(in, nullptr, false) : nullptr;
  }
};

TEST_F(FluxMorphRoadTest, EachTilePlaysAWholeGameOfItsModeIntoItsOwnList) {
  writeFile(dir.file("script.txt"), kToModes + wholeGame("Flux", "playflux", "Challenge Mode: Flux") +
                                        "expect-scene modes\n" +
                                        wholeGame("Morph", "playmorph", "Challenge Mode: Morph") +
                                        "expect-scene qplayinterstitial\n");
  auto r = runProgram(std::string(LINTREL_BUILD_DIR) + "/lintrel --headless --documents " + dir.file("docs") +
                      " --seed 7 --clock 1767225600 --script " + dir.file("script.txt"));
  ASSERT_EQ(r.status, 0) << r.output;
  nlohmann::json doc = scores();
  for (const char* key : {"scoresflux", "scoresmorph"}) {
    SCOPED_TRACE(key);
    // The seeded 1000 and the finished game's entry; the restarted game entered nothing.
    ASSERT_EQ(doc[key].size(), 2u) << doc[key].dump();
    for (const auto& e : doc[key]) EXPECT_EQ(e["date"], "Jan 01, 2026");
  }
  EXPECT_EQ(doc["scores"].size(), 1u);
  EXPECT_EQ(doc["scorescolorless"].size(), 1u);
}

}  // namespace
