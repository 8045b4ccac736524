// What the executable says of itself: --help, and the one line it prints on a machine without sound.
#include <gtest/gtest.h>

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
