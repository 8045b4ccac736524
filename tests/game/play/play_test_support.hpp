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
#include "game/board/play_scene.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/edition.hpp"
#include "game/play.hpp"
#include "support/test_app.hpp"
#include "tests/game/board/board_test_support.hpp"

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
class PlayDevice {
 public:
  static constexpr std::int64_t kClockStart = 1426082700;

  PlayDevice() {
    eng::AppConfig config = testing_support::testConfig(dir_, eng::BackendKind::Headless);
    config.appName = lintrel::basic::edition().appName;
    config.clockStart = kClockStart;
    config.audio = false;
    app_ = std::make_unique<eng::App>(config);
    app_->log().debugEnabled = true;
    lintrel::applyEdition(*app_, lintrel::basic::edition());
    app_->module<lintrel::Theme>().fill("material");
    app_->module<lintrel::Sounds>().setUp();
    app_->device().addKeyListener([this](const std::string& key, eng::KeyPhase phase) {
      if (key != "back") return false;
      if (phase == eng::KeyPhase::Up) app_->module<lintrel::Navigation>().navigate("menu");
      return true;
    });
    lintrel::registerPlayScene(*app_);
    for (const char* key : {"modes", "qplayinterstitial", "menu"}) {
      int& enters = visits_[key];
      app_->scenes().registerScene(key, [&enters](eng::App& a) { return std::make_unique<StandInScene>(a, enters); });
    }
    driver_ = std::make_unique<eng::Driver>(*app_, dir_.file("shots"));
  }

  eng::App& app() { return *app_; }
  eng::Driver& driver() { return *driver_; }
  lintrel::Virarivi& lib() { return app_->module<lintrel::Virarivi>(); }
  lintrel::RecordingPushService& push() {
    return static_cast<lintrel::RecordingPushService&>(app_->module<lintrel::PushFacade>().pushService());
  }

  // Comes to the board as the mode tile does: the board is purged and faded in. Returns the moment
  // the board was created, from which its countdown counts.
  std::int64_t openBoard() {
    while (app_->scenes().busy()) app_->step();  // a scene change under way lands first
    app_->scenes().purgeScene("play");
    app_->scenes().gotoScene("play", {.effect = "crossFade", .time = 200});
    std::int64_t created = app_->clock().nowMs();
    app_->step();
    return created;
  }
  // Opens the board and waits for the end of its countdown.
  std::int64_t openBoardAndPlay() {
    std::int64_t created = openBoard();
    runUntil(created + 7200);
    return created;
  }

  PlayScene* board() { return dynamic_cast<PlayScene*>(app_->scenes().loaded("play")); }
  PlayScene& scene() {
    PlayScene* s = board();
    EXPECT_NE(s, nullptr) << "no board loaded";
    return *s;
  }
  std::string current() const { return app_->scenes().currentKey(); }
  int visits(const std::string& key) { return visits_[key]; }

  void wait(std::int64_t ms) { app_->advanceMs(ms); }
  // Steps while the next frame still comes before t (a step due at t fires at the first frame at or
  // after it; frames are 1/30 s apart).
  void runUntilBefore(std::int64_t t) {
    auto nextFrameMs = [this] { return (app_->clock().frame() + 1) * 1000 / eng::FrameClock::kFramesPerSecond; };
    while (nextFrameMs() < t) app_->step();
  }
  // Steps to the first frame at or after t.
  void runUntil(std::int64_t t) {
    while (app_->clock().nowMs() < t) app_->step();
  }
  // Steps until the board is gone from the screen or its game reached the summary.
  void runToSummary(std::int64_t limitMs = 200000) {
    std::int64_t until = app_->clock().nowMs() + limitMs;
    while (app_->clock().nowMs() < until && board() && !scene().summary().shown()) app_->step();
  }

  void tapCentre(const eng::DisplayObject& o) {
    auto b = o.contentBounds();
    driver_->tap(b.centerX(), b.centerY());
  }
  void tapText(const std::string& text) { ASSERT_TRUE(driver().tapText(text)) << driver().error(); }
  bool shows(const std::string& text) { return driver().hasText(text); }
  void pressBack() { driver().keyBack(); }

  // Drags the piece of a cell from its centre and lets go at an offset from it.
  void swipe(int x, int y, double dx, double dy) {
    lintrel::BoardPoint c = scene().game().grid().defs().centreOf(x, y);
    driver().drag(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.x + dx),
                  static_cast<float>(c.y + dy), 100);
  }

  int countLog(const std::string& fragment) const {
    auto& lines = app_->log().lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != l.npos; }));
  }
  int sounds(const std::string& name) const { return countLog("### sound " + name); }

  std::string documentPath(const std::string& name) const { return app_->files().documentPath(name); }
  nlohmann::json onDisk(const std::string& name) const {
    std::ifstream in(documentPath(name));
    if (!in) return nullptr;
    auto v = nlohmann::json::parse(in, nullptr, false);
    return v.is_discarded() ? nlohmann::json() : v;
  }
  std::string rawOnDisk(const std::string& name) const {
    std::ifstream in(documentPath(name));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void putOnDisk(const std::string& name, const nlohmann::json& doc) const {
    std::ofstream(documentPath(name)) << doc.dump();
  }
  // The analytics events logged so far, in order.
  std::vector<std::string> analyticsEvents() const {
    std::vector<std::string> events;
    std::ifstream in(documentPath("analytics-events.jsonl"));
    std::string line;
    while (std::getline(in, line)) events.push_back(nlohmann::json::parse(line, nullptr, false).value("event", ""));
    return events;
  }
  nlohmann::json quickPlayGames() { return lib().getGlobals().value("quickPlayGames", nlohmann::json()); }

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<eng::App> app_;
  std::unique_ptr<eng::Driver> driver_;
  std::map<std::string, int> visits_;
};

// A board without a line anywhere and no piece that moves.
using boardtest::kQuietBoard;

}  // namespace playtest
