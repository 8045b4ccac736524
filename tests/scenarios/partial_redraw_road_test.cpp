// Along a whole Classic game with its summary, and through the store, every frame the renderer
// draws by redrawing only what changed equals the same stage drawn whole, pixel for pixel: at the
// content's size (the headless output and its shots) and at a small window's.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/driver/driver.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/startup.hpp"
#include "support/canvas_pair.hpp"
#include "support/test_app.hpp"

namespace {

using testing_support::CanvasPair;

struct PartialRedrawRoadTest : ::testing::Test {
  testing_support::TempDir dir;
  testing_support::WindowScaling scaling;
  std::unique_ptr<eng::App> app;
  std::vector<std::unique_ptr<CanvasPair>> pairs;
  int frames = 0;
  std::string failure;

  void SetUp() override {
    eng::AppConfig c = testing_support::testConfig(dir);
    c.appName = lintrel::basic::edition().appName;
    c.seed = 7;
    app = std::make_unique<eng::App>(c);
    for (auto [w, h] : std::vector<std::pair<int, int>>{{800, 1280}, {500, 800}}) {
      pairs.push_back(std::make_unique<CanvasPair>(*app, w, h));
      ASSERT_TRUE(pairs.back()->ok());
    }
    // Every frame, as the window would draw it.
    app->addFrameListener(app->newOwner(), [this] {
      ++frames;
      for (auto& pair : pairs) {
        int row = pair->drawAndCompare(*app);
        if (row >= 0 && failure.empty())
          failure = pair->name() + ": frame " + std::to_string(frames) + " on " + app->scenes().currentKey() +
                    " differs from row " + std::to_string(row);
      }
    });
    lintrel::startApp(*app, lintrel::basic::edition());
    app->device().raise(eng::AppEvent::Start);
    app->step();
  }

  void play(const std::string& script) {
    eng::Driver driver(*app, dir.file("out"));
    std::istringstream in(script);
    ASSERT_EQ(driver.runStream(in), 0);
    EXPECT_EQ(failure, "");
    for (auto& pair : pairs) EXPECT_GT(pair->partialFrames, frames / 2) << pair->name();
  }
};

TEST_F(PartialRedrawRoadTest, AWholeClassicGameAndItsSummary) {
  play(
      "wait 1000\n"
      "tap-text Challenge Modes\n"
      "wait 500\n"
      "tap-text Skip\n"
      "wait 500\n"
      "tap-text Classic\n"
      "wait 500\n"
      "expect-scene play\n"
      "wait 116000\n"
      "expect-text Share Score\n"
      "tap-text Continue\n"
      "wait 1000\n");
}

TEST_F(PartialRedrawRoadTest, TheStoreAndAPurchase) {
  play(
      "wait 1000\n"
      "tap-text Play Career\n"
      "wait 800\n"
      "tap-text Store\n"
      "wait 800\n"
      "expect-scene virarivi.rewardstore.rewardstorehome\n"
      "tap 665 195\n"
      "wait 800\n"
      "tap-text Apple Account\n"
      "wait 700\n"
      "tap-text Purchase\n"
      "wait 300\n"
      "tap-text Buy\n"
      "wait 300\n"
      "tap-text Continue\n"
      "wait 500\n"
      "expect-scene virarivi.rewardstore.transactions\n"
      "tap-text Back\n"
      "wait 500\n");
}

}  // namespace
