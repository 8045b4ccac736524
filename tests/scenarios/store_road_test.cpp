// The extras store reached through the real executable from the career home's Store door: a
// purchase in the sandbox store to its receipt.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::runProgram;
using testing_support::writeFile;

// Shared opening steps that end on the career home, so a script appended to it starts from there.
// Each wait gives the scene change time to finish before the next expectation looks at the screen.
const std::string kToCareerHome =
    "wait 1000\n"
    "expect-scene menu\n"
    "tap-text Play Career\n"
    "wait 800\n"
    "expect-scene virarivi.virariviplaytype\n";

struct StoreRoadTest : ::testing::Test {
  testing_support::TempDir dir;

  // Blocks until the program has exited, so the documents can be read as soon as it returns. A
  // second call within one test would reuse the same docs folder and carry on from the first
  // call's state.
  testing_support::ProgramResult play(const std::string& program, const std::string& script) {
    writeFile(dir.file("script.txt"), script);
    // A fixed seed and clock keep random draws and times the same from run to run.
    return runProgram(std::string(LINTREL_BUILD_DIR) + "/" + program + " --headless --documents " + dir.file("docs") +
                      " --seed 7 --clock 1767225600 --script " + dir.file("script.txt") + " --out " + dir.file("out"));
  }
  nlohmann::json globals() {
    std::ifstream in(dir.file("docs/globals.json"));
    // A missing file gives null, whose members compare unequal and whose size is 0, so the
    // expectations fail. The false argument turns a parse error into a discarded value instead of
    // an exception.
    return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  }
};

TEST_F(StoreRoadTest, FreeEditionBuysTheCapsPackFromTheCareerHomesStore) {
  // The tap at 665 195 goes by position, so a changed layout would show up at the $0.99
  // expectation after it.
  auto r = play("lintrel", kToCareerHome +
                               "tap-text Store\n"
                               "wait 800\n"
                               "expect-scene virarivi.rewardstore.rewardstorehome\n"
                               "expect-text Store: Boosts\n"
                               "tap 665 195\n"
                               "wait 800\n"
                               "expect-text $0.99\n"
                               "tap-text Apple Account\n"
                               "wait 700\n"
                               "tap-text Purchase\n"
                               "wait 300\n"
                               "expect-text Test purchase: no money is charged.\n"
                               "tap-text Buy\n"
                               "wait 300\n"
                               "tap-text Continue\n"
                               "wait 500\n"
                               "expect-scene virarivi.rewardstore.transactions\n"
                               "expect-text 50 Zyn Caps\n"
                               "tap-text Back\n"
                               "wait 500\n"
                               "expect-scene virarivi.rewardstore.rewardstorehome\n");
  ASSERT_EQ(r.status, 0) << r.output;
  // The receipt shows 50 caps, so 10 of the 60 come from outside the pack.
  EXPECT_EQ(globals()["zynCapBalance"], 60);
  EXPECT_EQ(globals()["transactions"].size(), 1u);
}

}  // namespace
