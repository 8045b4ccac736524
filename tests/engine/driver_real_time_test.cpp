// The driver's real-pace commands: a script that plays against another device steps the game by the
// wall clock, waits for what the network brings, fails with its line when that never comes, and stops
// on SIGTERM while it waits.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "support/test_app.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct DriverRealTimeTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  eng::Driver driver{app, dir.file("out")};

  // A text shown from another thread after some wall time, as a network answer is.
  std::thread showLater(const std::string& text, std::chrono::milliseconds after) {
    // The text is copied into the thread, which outlives this call, but the fixture is only
    // pointed to. The caller must join the thread before the test ends.
    return std::thread([this, text, after] {
      std::this_thread::sleep_for(after);
      // The display is not touched from this thread: the change is posted to the App, to be made
      // there. The text is copied once more so that it does not depend on the thread's own copy.
      app.post([this, text] { app.display().newText(&app.stage().scenes(), text, 400, 400, eng::FontFace::System, 30); });
    });
  }
  static double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
};

TEST_F(DriverRealTimeTest, WaitRealStepsTheClockAtTheWallClocksPace) {
  const auto start = Clock::now();
  const std::int64_t before = app.clock().nowMs();
  ASSERT_TRUE(driver.run("wait-real 600"));
  const double wall = secondsSince(start);
  EXPECT_GE(wall, 0.6);
  // The game moved as much as the wall clock did, to the frame, however loaded the machine.
  EXPECT_NEAR(static_cast<double>(app.clock().nowMs() - before), 600, 34);
}

TEST_F(DriverRealTimeTest, WaitForGoesOnAsSoonAsTheTextShows) {
  std::thread later = showLater("Victory", std::chrono::milliseconds(300));
  const auto start = Clock::now();
  // The last word is the longest wait in seconds and the rest is the text. The limit of 20 below
  // lies under those 30, so a wait that ran to its end would fail the test.
  EXPECT_TRUE(driver.run("wait-for Victory 30")) << driver.error();
  later.join();
  EXPECT_LT(secondsSince(start), 20) << "waited on past the text";
  EXPECT_GT(app.clock().nowMs(), 0) << "the game's clock moved with the wait";
}

TEST_F(DriverRealTimeTest, WaitForATextOfSeveralWords) {
  std::thread later = showLater("Opening game summary in 9 seconds.", std::chrono::milliseconds(50));
  // The text holds a number itself. Only the final 30 is the time, so the 9 has to stay part of
  // what is searched for.
  EXPECT_TRUE(driver.run("wait-for Opening game summary in 9 seconds. 30")) << driver.error();
  later.join();
}

TEST_F(DriverRealTimeTest, WaitForFailsTheScriptWithItsLineAfterItsTime) {
  std::istringstream script("wait 100\nwait-for Victory 0.5\ntap 10 10\n");
  testing::internal::CaptureStderr();
  const auto start = Clock::now();
  // The name given here and the line in the script begin the message: the wait is on the second
  // line, hence "match.txt:2".
  EXPECT_EQ(driver.runStream(script, "match.txt"), 1);
  const double wall = secondsSince(start);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_GE(wall, 0.5);
  EXPECT_NE(said.find("match.txt:2: no text \"Victory\" showed within"), std::string::npos) << said;
}

TEST_F(DriverRealTimeTest, BadArgumentsAreRefusedBeforeAnythingRuns) {
  // Covers a missing time, a missing text, times out of range and one with letters after the
  // number.
  for (const char* line : {"wait-for Victory", "wait-for 30", "wait-for Victory -1", "wait-for Victory nan",
                           "wait-for Victory 1e9", "wait-for Victory 5s", "wait-real -1", "wait-real 1e18",
                           "wait-real"}) {
    SCOPED_TRACE(line);
    const std::int64_t before = app.clock().nowMs();
    EXPECT_FALSE(driver.run(line));
    EXPECT_FALSE(driver.error().empty());
    EXPECT_EQ(app.clock().nowMs(), before);
  }
}

struct StopCase {
  const char* what;
  const char* script;
};

TEST_F(DriverRealTimeTest, SigtermStopsAScriptWaitingOnEitherWith143) {
  // wait-for counts in seconds and wait-real in milliseconds, so both would last an hour if the
  // signal were missed.
  for (const StopCase& c : {StopCase{"wait-for", "wait-for Never shown 3600\ntap 10 10\n"},
                            StopCase{"wait-real", "wait-real 3600000\ntap 10 10\n"}}) {
    SCOPED_TRACE(c.what);
    // A signal raised in a thread is handled in that same thread, so the driver's wait is not
    // interrupted by it directly and has to notice the stop by itself.
    std::thread stopper([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::raise(SIGTERM);
    });
    std::istringstream script(c.script);
    const auto start = Clock::now();
    testing::internal::CaptureStderr();
    EXPECT_EQ(driver.runStream(script), 143);
    std::string said = testing::internal::GetCapturedStderr();
    stopper.join();
    EXPECT_LT(secondsSince(start), 60) << "the wait went on after the signal";
    EXPECT_NE(said.find("stopped by SIGTERM"), std::string::npos) << said;
  }
}

}  // namespace
