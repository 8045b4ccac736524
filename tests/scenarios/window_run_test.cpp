// The window plays a script as the headless driver does: the same steps on the frame clock, so the
// same seed ends in the same documents and the same last dump, whichever back end drew it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::runProgram;
using testing_support::writeFile;

// Into Classic, a few moves dragged on the board during the game, and out to the menu.
const char* kScript =
    "wait 1000\n"
    "tap-text Challenge Modes\n"
    "wait 500\n"
    "tap-text Skip\n"
    "wait 500\n"
    "tap-text Classic\n"
    "wait 4500\n"
    "drag 272 656 400 656 200\n"
    "wait 700\n"
    "drag 400 528 400 784 200\n"
    "wait 700\n"
    "drag 144 912 144 656\n"
    "wait 3000\n"
    "dump board\n"
    "key back\n"
    "wait 1500\n"
    "dump last\n";

std::map<std::string, std::string> filesUnder(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (auto& e : std::filesystem::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    out[std::filesystem::relative(e.path(), folder).string()] = text.str();
  }
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WindowRun, AScriptEndsInTheWindowAsItDoesHeadless) {
  testing_support::TempDir dir;
  writeFile(dir.file("script.txt"), kScript);
  auto play = [&](const std::string& name, const std::string& mode) {
    return runProgram(std::string(LINTREL_BUILD_DIR) + "/lintrel " + mode + " --documents " + dir.file(name + "/docs") +
                      " --seed 7 --clock 1767225600 --script " + dir.file("script.txt") + " --out " +
                      dir.file(name + "/out"));
  };
  auto headless = play("headless", "--headless");
  ASSERT_EQ(headless.status, 0) << headless.output;
  auto window = play("window", "");
  ASSERT_EQ(window.status, 0) << window.output;

  EXPECT_EQ(nlohmann::json::parse(readFile(dir.file("window/out/board.json"))),
            nlohmann::json::parse(readFile(dir.file("headless/out/board.json"))));
  auto last = nlohmann::json::parse(readFile(dir.file("window/out/last.json")));
  EXPECT_EQ(last, nlohmann::json::parse(readFile(dir.file("headless/out/last.json"))));
  EXPECT_EQ(last["scene"], "menu");
  auto headlessDocs = filesUnder(dir.file("headless/docs")), windowDocs = filesUnder(dir.file("window/docs"));
  EXPECT_FALSE(headlessDocs.empty());
  for (auto& [name, text] : headlessDocs) EXPECT_EQ(windowDocs[name], text) << name;
  EXPECT_EQ(windowDocs.size(), headlessDocs.size());
}

}  // namespace
