/*
 * Runs the built executables headless on short scripts and checks their exit status, what they
 * print and the files they leave. Each test has a temporary folder of its own; run() writes the
 * script there, passes a fixed seed and clock, and returns the output, with the exit status
 * through its reference parameter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::runProgram;
using testing_support::writeFile;

struct DriverCliTest : ::testing::Test {
  testing_support::TempDir dir;
  std::string run(const std::string& program, const std::string& script, int& status) {
    writeFile(dir.file("script.txt"), script);
    auto r = runProgram(std::string(LINTREL_BUILD_DIR) + "/" + program + " --headless --documents " +
                        dir.file("docs") + " --seed 7 --clock 1767225600 --script " + dir.file("script.txt") +
                        " --out " + dir.file("out"));
    status = r.status;
    return r.output;
  }
};

TEST_F(DriverCliTest, ScriptTakesShotsAndDumpsThroughBothExecutables) {
  for (std::string program : {"lintrel", "lintrel-pro"}) {
    int status = -1;
    std::string out = run(program, "# a first look\nwait 2000\nshot first\ndump first\n", status);
    // An assertion, as the parse below throws when no dump was written.
    ASSERT_EQ(status, 0) << out;
    EXPECT_TRUE(std::filesystem::exists(dir.file("out/first.png")));
    std::ifstream f(dir.file("out/first.json"));
    auto dump = nlohmann::json::parse(f);
    EXPECT_FALSE(dump["scene"].get<std::string>().empty());
    EXPECT_FALSE(dump["objects"].empty());
    EXPECT_TRUE(dump["objects"][0].contains("bounds"));
  }
}

TEST_F(DriverCliTest, FailedExpectationSaysWhatWasFound) {
  int status = -1;
  std::string out = run("lintrel", "wait 100\nexpect-scene nowhere\n", status);
  EXPECT_EQ(status, 1);
  // The 2 is the script line of the failed command; the scene found is left out of the match.
  EXPECT_NE(out.find(":2: expected scene \"nowhere\", found"), std::string::npos) << out;
}

TEST_F(DriverCliTest, UnknownCommandIsAnErrorWithItsLine) {
  int status = -1;
  std::string out = run("lintrel", "wait 100\n\nfly 1 2\n", status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(out.find(":3: unknown command \"fly\""), std::string::npos) << out;
}

TEST_F(DriverCliTest, HeadlessWithoutAScriptIsAUsageError) {
  // Started without run(), which always passes --script; a usage error exits with 2, a failed
  // script with 1.
  auto r = runProgram(std::string(LINTREL_BUILD_DIR) + "/lintrel --headless --documents " + dir.file("docs"));
  EXPECT_EQ(r.status, 2);
}

}  // namespace
