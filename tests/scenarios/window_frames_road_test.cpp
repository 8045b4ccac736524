// A whole Classic game in the game's own window (SDL's offscreen driver here) at sizes whose shape
// is not the content's: the offscreen driver's first window, a letter-boxed one and a full
// screen's. Every frame the window shows, in its own pixel format and with its bars, equals the
// stage drawn whole, and most of the board's frames redraw only what changed.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>

#include "engine/core/app.hpp"
#include "engine/driver/driver.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/startup.hpp"
#include "support/test_app.hpp"
#include "support/window_frames.hpp"

namespace {

struct Size {
  int w, h;
};
void PrintTo(const Size& s, std::ostream* os) { *os << s.w << " x " << s.h; }

class WindowFramesRoadTest : public ::testing::TestWithParam<Size> {};

TEST_P(WindowFramesRoadTest, AWholeClassicGame) {
  const Size size = GetParam();
  testing_support::TempDir dir;
  eng::AppConfig c = testing_support::testConfig(dir, eng::BackendKind::Window);
  c.appName = lintrel::basic::edition().appName;
  c.seed = 7;
  eng::App app(c);
  testing_support::WindowFrames window(app);
  if (!window.ok()) GTEST_SKIP() << "no window drawn in software here";
  window.resize(size.w, size.h);
  int boardFrames = 0, partialBoardFrames = 0;
  std::string failure;
  // Every frame, as the window draws it when something changed.
  app.addFrameListener(app.newOwner(), [&] {
    int row = window.drawAndCompare();
    if (row >= 0 && failure.empty())
      failure = "frame " + std::to_string(window.frames) + " on " + app.scenes().currentKey() + " differs from row " +
                std::to_string(row);
    if (app.scenes().currentKey() == "play" && !app.scenes().busy())
      ++boardFrames, partialBoardFrames += app.renderer()->lastFramePartial() ? 1 : 0;
  });
  lintrel::startApp(app, lintrel::basic::edition());
  app.device().raise(eng::AppEvent::Start);
  app.step();
  eng::Driver driver(app, dir.file("out"));
  std::istringstream script(
      "wait 1000\n"
      "tap-text Challenge Modes\n"
      "wait 500\n"
      "tap-text Skip\n"
      "wait 500\n"
      "tap-text Classic\n"
      "wait 500\n"
      "expect-scene play\n"
      "# after the countdown, a move that clears a row of four and a diagonal of three, and a drop\n"
      "wait 7000\n"
      "drag 248 355 398 205 200\n"
      "wait 1500\n"
      "tap-text Unlock\n"
      "wait 107500\n"
      "expect-text Share Score\n"
      "tap-text Continue\n"
      "wait 1000\n");
  ASSERT_EQ(driver.runStream(script), 0);
  EXPECT_EQ(failure, "");
  EXPECT_GT(partialBoardFrames, boardFrames / 2) << "of " << boardFrames << " board frames";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFramesRoadTest, ::testing::Values(Size{431, 691}, Size{640, 1000}, Size{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
