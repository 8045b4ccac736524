#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/driver/driver.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/widget/button.hpp"
#include "game/board/board_layout.hpp"
#include "game/board/board_modes.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/edition.hpp"
#include "support/headless_device.hpp"
#include "tests/game/board/board_test_support.hpp"
#include "support/stored_globals.hpp"

namespace playtest {

using lintrel::PlayScene;

// A screen the board leads to, standing in for the real one: it only counts its visits.
class StandInScene : public eng::Scene {
 public:
  StandInScene(eng::App& app, int& enters) : eng::Scene(app), enters_(enters) {}
  void create(const eng::SceneParams&) override {
    auto backdrop = app().display().newRect(&view(), 400, 640, 800, 1280);
    backdrop->setFillColor({18, 28, 44, 255});
  }
  void willEnter(const eng::SceneParams&) override { ++enters_; }

 private:
  int& enters_;
};

// One device of the free edition as start-up leaves it for a board: the theme, the sounds, the back
// key that leads to "menu", the board "play" and stand-ins for "modes", "qplayinterstitial" and
// "menu". Its documents live in a folder of its own; the device clock starts at 03/11/2015 14:05 UTC
// and follows the frame clock; every random source has one fixed seed; the screen is drawn
// headless, for shots.
class PlayDevice : public testing_support::HeadlessDevice {
 public:
  static constexpr std::int64_t kClockStart = 1426082700;

  PlayDevice() : HeadlessDevice(lintrel::basic::edition(), {.clockStart = kClockStart}) {
    app().device().addKeyListener([this](const std::string& key, eng::KeyPhase phase) {
      if (key != "back") return false;
      if (phase == eng::KeyPhase::Up) app().module<lintrel::Navigation>().navigate("menu");
      return true;
    });
    lintrel::registerBoardSceneOf(app(), "play");
    for (const char* key : {"modes", "qplayinterstitial", "menu"}) {
      int& enters = visits_[key];
      app().scenes().registerScene(key, [&enters](eng::App& a) { return std::make_unique<StandInScene>(a, enters); });
    }
  }

  lintrel::RecordingPushService& push() {
    return static_cast<lintrel::RecordingPushService&>(app().module<lintrel::PushFacade>().pushService());
  }

  // Comes to the board as the mode tile does: the board is purged and faded in. Returns the moment
  // the board was created, from which its countdown counts.
  std::int64_t openBoard(const std::string& key = "play") {
    boardKey_ = key;
    while (app().scenes().busy()) app().step();  // a scene change under way lands first
    app().scenes().purgeScene(key);
    app().scenes().gotoScene(key, {.effect = "crossFade", .time = 200});
    std::int64_t created = app().clock().nowMs();
    app().step();
    return created;
  }
  // Opens the board and waits for the end of its countdown.
  std::int64_t openBoardAndPlay(const std::string& key = "play") {
    std::int64_t created = openBoard(key);
    runUntil(created + 7200);
    return created;
  }

  // The board last opened (Classic's until another is).
  PlayScene* board() { return dynamic_cast<PlayScene*>(app().scenes().loaded(boardKey_)); }
  PlayScene& scene() {
    PlayScene* s = board();
    EXPECT_NE(s, nullptr) << "no board loaded";
    return *s;
  }
  std::string current() { return app().scenes().currentKey(); }
  int visits(const std::string& key) { return visits_[key]; }

  // Steps while the next frame still comes before t (a step due at t fires at the first frame at or
  // after it; frames are 1/30 s apart).
  void runUntilBefore(std::int64_t t) {
    auto nextFrameMs = [this] { return (app().clock().frame() + 1) * 1000 / eng::FrameClock::kFramesPerSecond; };
    while (nextFrameMs() < t) app().step();
  }
  // Steps to the first frame at or after t.
  void runUntil(std::int64_t t) {
    while (app().clock().nowMs() < t) app().step();
  }
  // Steps until the board is gone from the screen or its game reached the summary.
  void runToSummary(std::int64_t limitMs = 200000) {
    std::int64_t until = app().clock().nowMs() + limitMs;
    while (app().clock().nowMs() < until && board() && !scene().summary().shown()) app().step();
  }

  bool shows(const std::string& text) { return driver().hasText(text); }
  void pressBack() { driver().keyBack(); }

  // Drags the piece of a cell from its centre and lets go at an offset from it.
  void swipe(int x, int y, double dx, double dy) {
    lintrel::BoardPoint c = scene().game().grid().defs().centreOf(x, y);
    driver().drag(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x + dx),
                  static_cast<float>(c.y + dy), 100);
  }

  int sounds(const std::string& name) const { return countLog("### sound " + name); }

  nlohmann::json quickPlayGames() { return testing_support::storedGlobals(lib()).value("quickPlayGames", nlohmann::json()); }

 private:
  std::map<std::string, int> visits_;
  std::string boardKey_ = "play";
};

// A board without a line anywhere and no piece that moves.
using boardtest::kQuietBoard;

}  // namespace playtest
