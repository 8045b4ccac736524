// What the executable says of itself: --help, --version, and the one line it prints on a machine
// without sound. What it says of a wrong command line is in bad_command_lines_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/main/basic/edition.hpp"
#include "game/main/premium/edition.hpp"
#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::runProgram;

const std::string kGame = std::string(LINTREL_BUILD_DIR) + "/lintrel";

TEST(LauncherCli, HelpPrintsTheUsageAndExitsCleanly) {
  for (std::string flag : {"--help", "-h"}) {
    auto r = runProgram(kGame + " " + flag);
    EXPECT_EQ(r.status, 0) << flag;
    EXPECT_NE(r.output.find("usage:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("F11"), std::string::npos) << r.output;
  }
  EXPECT_EQ(runProgram(kGame + " --fly").status, 2);
}

TEST(LauncherCli, VersionPrintsTheEditionsVersionAndExitsCleanly) {
  for (const lintrel::Edition* e : {&lintrel::basic::edition(), &lintrel::premium::edition()}) {
    auto r = runProgram(std::string(LINTREL_BUILD_DIR) + "/" + e->programName + " --version");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, e->programName + " " + e->settings.buildTag + "\n");
  }
}

TEST(LauncherCli, AnOptionsValueMayFollowAnEqualsSign) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir.file("script.txt"), "wait 100\nshot first\n");
  auto r = runProgram(kGame + " --headless --script=" + dir.file("script.txt") + " --documents=" + dir.file("docs") +
                      " --out=" + dir.file("out") + " --seed=7 --clock=1767225600");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("docs")));
  EXPECT_TRUE(std::filesystem::exists(dir.file("out/first.png")));
}

// The real sound back end on this machine: without a card the game says once that it runs silent,
// and the sound library's own complaints stay out of the terminal.
TEST(LauncherCli, NoSoundCardGivesOneLineAndNoLibraryNoise) {
  testing_support::TempDir dir;
  testing_support::writeFile(dir.file("script.txt"), "wait 100\n");
  auto r = runProgram("SDL_AUDIODRIVER=alsa " + kGame + " --headless --documents " + dir.file("docs") + " --script " +
                      dir.file("script.txt"));
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("ALSA lib"), std::string::npos) << r.output;
  std::size_t silent = r.output.find("the game runs silent");
  if (silent != std::string::npos) {
    EXPECT_EQ(r.output.find("the game runs silent", silent + 1), std::string::npos);
  }
}

}  // namespace
