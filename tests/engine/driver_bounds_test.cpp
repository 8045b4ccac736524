// The headless driver runs scripts from anywhere: its numbers are bounded, its files stay in the
// output folder and a terminated run stops.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sstream>

#include "engine/core/app.hpp"
#include "engine/driver/driver.hpp"
#include "support/test_app.hpp"

namespace {

struct DriverBoundsTest : ::testing::Test {
  testing_support::TempDir dir;
  // Built after dir and before driver, which works on this App; destruction runs the other way
  // round.
  eng::App app{testing_support::testConfig(dir, eng::BackendKind::Headless)};
  eng::Driver driver{app, dir.file("out")};
};

TEST_F(DriverBoundsTest, NumbersOutsideTheirBoundsAreRefusedBeforeAnythingRuns) {
  // Infinity and NaN parse as numbers, so they need refusing as much as values too large or
  // negative. The unchanged clock shows that no frame ran first.
  for (const char* line : {"wait 1e18", "wait -5", "wait nan", "wait inf", "tap 1e300 5", "tap 5 -1e12",
                           "drag 0 0 10 10 1e18", "drag 0 0 10 10 -1"}) {
    SCOPED_TRACE(line);
    std::int64_t before = app.clock().nowMs();
    EXPECT_FALSE(driver.run(line));
    EXPECT_FALSE(driver.error().empty());
    EXPECT_EQ(app.clock().nowMs(), before);
  }
  EXPECT_TRUE(driver.run("wait 3600000"));
  EXPECT_GE(app.clock().nowMs(), 3600000);
}

TEST_F(DriverBoundsTest, ShotsAndDumpsAreNamedInsideTheOutputFolder) {
  for (const char* name : {"../../escape", "/tmp/abs", "a/b", ".hidden", "", "name with space"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(driver.run(std::string("shot ") + name));
    EXPECT_FALSE(driver.run(std::string("dump ") + name));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.file("escape.png")));
  // Digits, dashes, underscores and dots inside a name are fine, and the extension is added to it.
  EXPECT_TRUE(driver.run("dump menu-01_first.v2"));
  EXPECT_TRUE(std::filesystem::exists(dir.file("out/menu-01_first.v2.json")));
}

TEST_F(DriverBoundsTest, SigtermStopsALongWaitAndTheScript) {
  int frames = 0;
  app.addFrameListener(app.newOwner(), [&] {
    // Raised once, on the 30th frame, in the middle of the wait.
    if (++frames == 30) std::raise(SIGTERM);
  });
  std::istringstream script("wait 3600000\ntap 10 10\n");
  // 143 is 128 plus 15, the number of SIGTERM, as shells report it. A finished wait would have
  // left the clock at 3600000 or more.
  EXPECT_EQ(driver.runStream(script), 143);
  EXPECT_LT(app.clock().nowMs(), 60000) << "the wait went on after the signal";
}

}  // namespace
