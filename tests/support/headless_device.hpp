#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/driver/driver.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/edition.hpp"
#include "support/test_app.hpp"

namespace testing_support {

// What a scene test may change of the device before the edition is applied.
struct DeviceSetup {
  std::optional<std::int64_t> clockStart;  // the device clock's start; testConfig's when unset
  std::string platform;                    // the device's platform name; the engine's when empty
  bool sounds = true;                      // load the game's sounds as start-up does
  std::string documentsDir;                // the player's folder (may be relative); the test's own when empty
};

// One headless device of either edition for the scene tests: a documents folder of its own, the
// theme (and sounds) of start-up, debug lines on and a driver for taps and shots. Each suite's own
// device adds its scenes and stand-ins on top.
class HeadlessDevice {
 public:
  explicit HeadlessDevice(const lintrel::Edition& edition = lintrel::basic::edition(), DeviceSetup setup = {}) {
    auto config = testConfig(dir_, eng::BackendKind::Headless);
    config.appName = edition.appName;
    config.audio = false;
    if (setup.clockStart) config.clockStart = *setup.clockStart;
    if (!setup.documentsDir.empty()) config.documentsDir = setup.documentsDir;
    app_ = std::make_unique<eng::App>(config);
    app_->log().debugEnabled = true;
    if (!setup.platform.empty()) app_->device().platformName = setup.platform;
    lintrel::applyEdition(*app_, edition);
    app_->module<lintrel::Theme>().fill("material");
    if (setup.sounds) app_->module<lintrel::Sounds>().setUp();
    driver_ = std::make_unique<eng::Driver>(*app_, dir_.file("shots"));
  }
  virtual ~HeadlessDevice() = default;
  HeadlessDevice(const HeadlessDevice&) = delete;
  HeadlessDevice& operator=(const HeadlessDevice&) = delete;

  eng::App& app() { return *app_; }
  eng::Driver& driver() { return *driver_; }
  eng::SceneManager& scenes() { return app_->scenes(); }
  lintrel::Virarivi& lib() { return app_->module<lintrel::Virarivi>(); }

  void step() { app_->step(); }
  void wait(std::int64_t ms) { app_->advanceMs(ms); }
  std::int64_t now() const { return app_->clock().nowMs(); }
  void tapCentre(const eng::DisplayObject& o) {
    auto b = o.contentBounds();
    driver_->tap(b.centerX(), b.centerY());
  }
  // Taps the visible text, failing the test when nothing shows it.
  void tapText(const std::string& text) { ASSERT_TRUE(driver_->tapText(text)) << driver_->error(); }

  int countLog(const std::string& fragment) const {
    auto& lines = app_->log().lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != l.npos; }));
  }
  bool logHas(const std::string& fragment) const { return app_->log().contains(fragment); }
  void clearLog() { app_->log().clear(); }
  int clicks() const { return countLog("### sound changeSceneSound"); }

  std::string documentPath(const std::string& name) const { return app_->files().documentPath(name); }
  // The document as it is on disk (null when absent, a discarded value when unparsable).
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
    for (std::string line; std::getline(in, line);) {
      auto event = nlohmann::json::parse(line, nullptr, false);
      events.push_back(event.is_object() ? event.value("event", "") : "");
    }
    return events;
  }

  // Where the looks tests put their pictures: $LINTREL_SHOT_DIR when it is set (to look at them),
  // else the device's own folder.
  std::string shotDir() const {
    const char* dir = std::getenv("LINTREL_SHOT_DIR");
    return dir ? dir : dir_.file("shots");
  }
  std::string settingsPath() const { return dir_.file("settings.json"); }
  // A picture of what shows, shotDir()/NAME.png; the test fails when it cannot be taken.
  void shoot(const std::string& name) {
    eng::Driver shots(*app_, shotDir());
    ASSERT_TRUE(shots.shot(name)) << shots.error();
  }

 protected:
  TempDir dir_;

 private:
  std::unique_ptr<eng::App> app_;
  std::unique_ptr<eng::Driver> driver_;
};

// A text as the player sees it, from the driver's dump: where it stands, how opaque it shows, and
// whether an opaque picture or shape in front of it covers its middle.
struct ShownText {
  eng::Bounds bounds;
  float alpha = 0;
  bool covered = false;
};

// The frontmost text showing exactly these words at half opacity or more; nothing when none does.
inline std::optional<ShownText> shownText(eng::Driver& driver, const std::string& words) {
  const nlohmann::json objects = driver.dumpJson()["objects"];  // front to back
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto& o = objects[i];
    if (o.value("text", "") != words || o.value("alpha", 0.f) < 0.5f) continue;
    ShownText shown;
    auto b = o["bounds"];
    shown.bounds = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    shown.alpha = o.value("alpha", 0.f);
    const float cx = (shown.bounds.xMin + shown.bounds.xMax) / 2, cy = (shown.bounds.yMin + shown.bounds.yMax) / 2;
    for (std::size_t j = 0; j < i; ++j) {
      const auto& front = objects[j];
      const std::string kind = front.value("kind", "");
      if (kind == "text" || kind == "line" || front.value("alpha", 0.f) < 0.9f) continue;
      auto f = front["bounds"];
      if (f[0].get<float>() <= cx && cx <= f[2].get<float>() && f[1].get<float>() <= cy && cy <= f[3].get<float>())
        shown.covered = true;
    }
    return shown;
  }
  return std::nullopt;
}

// The button with this id in a group, searched depth first.
inline eng::Button* findButton(eng::Group& group, const std::string& id) {
  for (auto& child : group.children()) {
    if (auto* b = dynamic_cast<eng::Button*>(child.get()); b && b->id() == id) return b;
    if (child->kind() == eng::ObjectKind::Group)
      if (auto* found = findButton(static_cast<eng::Group&>(*child), id)) return found;
  }
  return nullptr;
}

// Every button under a group whose id starts with the prefix, depth first.
inline void findButtons(eng::Group& group, const std::string& prefix, std::vector<eng::Button*>& out) {
  for (auto& child : group.children()) {
    if (auto* b = dynamic_cast<eng::Button*>(child.get()); b && b->id().rfind(prefix, 0) == 0) out.push_back(b);
    if (child->kind() == eng::ObjectKind::Group) findButtons(static_cast<eng::Group&>(*child), prefix, out);
  }
}

// The object of this name in a group, searched depth first.
inline eng::DisplayObject* findNamed(eng::Group& group, const std::string& name) {
  for (auto& child : group.children()) {
    if (child->name == name) return child.get();
    if (child->kind() == eng::ObjectKind::Group)
      if (auto* found = findNamed(static_cast<eng::Group&>(*child), name)) return found;
  }
  return nullptr;
}

// The text object showing exactly this text in a group, searched depth first.
inline eng::Text* findText(eng::Group& group, const std::string& text) {
  for (auto& child : group.children()) {
    if (child->kind() == eng::ObjectKind::Text && static_cast<eng::Text&>(*child).text() == text)
      return static_cast<eng::Text*>(child.get());
    if (child->kind() == eng::ObjectKind::Group)
      if (auto* found = findText(static_cast<eng::Group&>(*child), text)) return found;
  }
  return nullptr;
}

}  // namespace testing_support
