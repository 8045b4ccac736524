// The ways a newcomer starts the game wrongly, one row each: the executable says what is wrong in one
// line, once, and nothing else, and stops with the status given (or plays on, status 0, where the
// fault costs only the saving).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/native/alerts.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/save_notice.hpp"
#include "game/main/startup.hpp"
#include "support/run_program.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::runProgram;
using testing_support::TempDir;
using testing_support::writeFile;

const std::string kGame = std::string(LINTREL_BUILD_DIR) + "/lintrel";

struct Row {
  const char* what;
  std::string environment;  // `env` arguments before the game's
  std::string arguments;
  int status;
  std::vector<std::string> lines;  // each printed once, and nothing else printed
};

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

struct BadCommandLines : ::testing::Test {
  TempDir dir;
  std::string docs = dir.file("docs"), script = dir.file("script.txt"), file = dir.file("a-file");
  // The drivers a test run uses are dropped, so that SDL looks for a display as on a player's machine.
  // SDL's search may open libdbus, which SDL keeps to the process's end and never shuts down: the
  // checked build's leak check is told that allocation is not the game's.
  const std::string noDisplay = "-u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "
                                "LSAN_OPTIONS=print_suppressions=0:symbolize=0:suppressions=" +
                                dir.file("dbus.supp");
  const std::string headless = " --headless --script " + script;

  void SetUp() override {
    writeFile(script, "wait 100\n");
    writeFile(file, "not a folder\n");
    writeFile(dir.file("dbus.supp"), "leak:libdbus-1.so\n");
    std::filesystem::create_directories(dir.file("config/lintrel"));
    writeFile(dir.file("config/lintrel/settings.json"), "{\n  \"alias\": \"Bob\"\n  \"cloudSecretKey\": \"0ff0\"\n}\n");
  }

  // A folder the game may read but not write: as root no mode bars writing, and /proc stands in.
  std::string readOnlyFolder() {
    if (::geteuid() == 0) return "/proc";
    std::string folder = dir.file("read-only");
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0555);
    return folder;
  }
};

TEST_F(BadCommandLines, EachSaysWhatIsWrongOnceInOneLine) {
  const std::string shut = "(the documents folder) ";
  const std::vector<Row> rows = {
      {"no display", noDisplay, "--documents " + docs, 1,
       {"lintrel: no display: DISPLAY is not set, and no Wayland display answers; to run headless: lintrel --headless "
        "--script FILE"}},
      {"a display that is not there", noDisplay + " DISPLAY=:65000", "--documents " + docs, 1,
       {"no display: no X server answers at DISPLAY=:65000"}},
      {"no display, asked to run headless", noDisplay, "--documents " + docs + headless, 0, {}},
      {"no display, asked to draw offscreen", noDisplay + " SDL_VIDEODRIVER=offscreen",
       "--documents " + docs + " --script " + script, 0, {}},
      {"a folder option without its folder", "", "--documents", 2,
       {"lintrel: --documents needs a folder (lintrel --help lists the options)"}},
      {"a folder option followed by the next option", "", "--documents --headless", 2, {"--documents needs a folder"}},
      {"an empty folder", "", "--documents=", 2, {"--documents needs a folder"}},
      {"a seed with letters after it", "", "--seed 12abc", 2, {"--seed needs a number, and \"12abc\" is not one"}},
      {"a seed that is no number", "", "--seed nan", 2, {"--seed needs a number, and \"nan\" is not one"}},
      {"an endless seed", "", "--seed=inf", 2, {"--seed needs a number, and \"inf\" is not one"}},
      {"a clock with a fraction", "", "--clock 1.9e9", 2,
       {"--clock needs whole seconds since 1970, and \"1.9e9\" is not that"}},
      {"a clock past the year 9999", "", "--clock 9223372036854775807", 2,
       {"--clock takes 0 to 253402300799 (the end of the year 9999), not 9223372036854775807"}},
      {"a clock before 1970", "", "--clock=-1", 2, {"--clock takes 0 to 253402300799"}},
      {"a value for a flag", "", "--headless=yes", 2, {"--headless takes no value"}},
      {"an unknown option", "", "--fly", 2, {"lintrel: unknown option --fly (lintrel --help lists the options)"}},
      {"two links", "", "qdw2://invite=ABC qdw2://invite=DEF", 2,
       {"only one LINK is taken, and \"qdw2://invite=DEF\" is a second one"}},
      {"headless without a script", "", "--headless", 2, {"--headless needs --script FILE"}},
      {"documents in a file", "", "--documents " + file + headless, 0,
       {"error: " + file + " " + shut + "is not a folder: progress will not be saved"}},
      {"documents under a file", "", "--documents " + file + "/docs" + headless, 0,
       {file + "/docs " + shut + "could not be made (Not a directory): progress will not be saved"}},
      {"documents in a read-only folder", "", "--documents " + readOnlyFolder() + headless, 0,
       {shut + "cannot be written to ("}},
      {"a settings file with a typo", "XDG_CONFIG_HOME=" + dir.file("config"), "--documents " + docs + headless, 0,
       {"error: settings file " + dir.file("config/lintrel/settings.json") +
            " is not valid JSON: parsing stopped at byte 37 (line 3, column 18); the game uses its built-in settings",
        "error: document settings.json is unusable; kept as settings.json.corrupt-"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Bounded: a game that waited for a window nobody sees would be stopped, with status 124.
    // No settings file of the machine's own speaks up, unless the row brings one.
    auto r = runProgram("XDG_CONFIG_HOME=" + dir.file("no-config") + " env " + row.environment + " timeout 5 " + kGame +
                        " " + row.arguments);
    EXPECT_EQ(r.status, row.status) << r.output;
    for (const std::string& line : row.lines) EXPECT_EQ(count(r.output, line), 1u) << line << "\nin:\n" << r.output;
    EXPECT_EQ(count(r.output, "\n"), row.lines.size()) << r.output;
    EXPECT_EQ(r.output.find("0ff0"), std::string::npos) << "a setting's value is never printed";
  }
}

// The same fault as the player meets it: one line, one alert worded for a folder, and a game that
// plays on, saving nothing and saying nothing more.
TEST_F(BadCommandLines, ADocumentsFolderThatIsAFileIsToldOnceAndTheGamePlaysOn) {
  eng::AppConfig c = testing_support::testConfig(dir);
  c.documentsDir = file;
  eng::App app(c);
  lintrel::startApp(app, lintrel::basic::edition());
  app.device().raise(eng::AppEvent::Start);
  app.advanceMs(1000);
  const std::string line = "error: " + file + " (the documents folder) is not a folder: progress will not be saved";
  EXPECT_EQ(app.log().lines(), std::vector<std::string>{line});
  ASSERT_EQ(app.alerts().count(), 1u);
  EXPECT_EQ(app.alerts().open()[0].title, lintrel::S_saveFailedTitle);
  EXPECT_NE(app.alerts().open()[0].message.find("folder"), std::string::npos);
  EXPECT_EQ(app.alerts().open()[0].message.find("Make some room"), std::string::npos) << "the phone's wording";
  EXPECT_TRUE(app.alerts().press(1));
  app.scenes().gotoScene("play");
  app.advanceMs(10000);
  EXPECT_EQ(app.scenes().currentKey(), "play");
  app.device().raise(eng::AppEvent::Suspend);  // writes what is kept, and fails again
  app.step();
  EXPECT_EQ(app.alerts().count(), 0u);
  EXPECT_EQ(app.log().lines().size(), 1u);
}

}  // namespace
