#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "engine/input/touch_input.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/device.hpp"
#include "engine/system/files.hpp"
#include "engine/widget/button.hpp"
#include "game/helperoverlay.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/helper/helper_pointer.hpp"
#include "game/libraries/helper/tooltip_content.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/edition.hpp"
#include "support/test_app.hpp"

namespace helpertest {

// A screen with a dark backdrop and a few labelled boxes for The Helper to point at. The test says
// which boxes it has; the screen points the records of its own key at them as it builds, as every
// screen with records does.
class HostScene : public eng::Scene {
 public:
  struct Target {
    int record;  // the record of this screen's key that explains the box
    lintrel::Box box;
  };
  HostScene(eng::App& app, std::vector<Target> targets) : eng::Scene(app), targets_(std::move(targets)) {}

  void create(const eng::SceneParams&) override {
    auto& d = app().display();
    auto backdrop = d.newRect(&view(), 400, 640, 800, 1280);
    backdrop->setFillColor({18, 28, 44, 255});
    auto& helper = app().module<lintrel::Helper>();
    for (const Target& t : targets_) {
      auto box = d.newRect(&view(), t.box.left, t.box.top, t.box.width, t.box.height);
      box->setAnchor(0, 0);
      box->setFillColor({23, 181, 148, 255});
      box->name = "target " + std::to_string(t.record);
      elements[t.record] = box;
      if (auto* record = helper.record(key(), t.record)) record->setTarget(box);
    }
  }

  std::map<int, std::shared_ptr<eng::Rect>> elements;

 private:
  std::vector<Target> targets_;
};

// One headless device of the free edition with the theme of start-up, "helperoverlay" registered
// and debug lines on.
class HelperDevice {
 public:
  explicit HelperDevice(const std::string& platform = "iPhone OS") {
    auto config = testing_support::testConfig(dir_, eng::BackendKind::Headless);
    config.audio = false;
    app_ = std::make_unique<eng::App>(config);
    app_->log().debugEnabled = true;
    app_->device().platformName = platform;
    lintrel::applyEdition(*app_, lintrel::basic::edition());
    app_->module<lintrel::Theme>().fill("material");
    lintrel::registerHelperOverlay(*app_);
    helper().openUrl = [this](const std::string& url) { openedUrls.push_back(url); };
    driver_ = std::make_unique<eng::Driver>(*app_, dir_.file("shots"));
  }

  eng::App& app() { return *app_; }
  eng::Driver& driver() { return *driver_; }
  lintrel::Helper& helper() { return app_->module<lintrel::Helper>(); }
  lintrel::HelperPointer& pointer() { return app_->module<lintrel::HelperPointer>(); }
  std::string shotPath(const std::string& name) const { return dir_.file("shots") + "/" + name + ".png"; }
  // The device settings file; it is read on first use, so a test writes it before that.
  std::string settingsPath() const { return dir_.file("settings.json"); }

  void addHost(const std::string& key, std::vector<HostScene::Target> targets = {}) {
    app_->scenes().registerScene(key, [targets](eng::App& a) { return std::make_unique<HostScene>(a, targets); });
  }
  HostScene& host() { return static_cast<HostScene&>(*app_->scenes().current()); }
  lintrel::Tooltip& record(const std::string& key, int number) {
    lintrel::Tooltip* r = helper().record(key, number);
    EXPECT_NE(r, nullptr) << key << " " << number;
    return *r;
  }

  // Goes straight to a screen, the way start-up does, and lets it settle.
  void show(const std::string& key) {
    app_->scenes().gotoScene(key);
    app_->step();
  }
  void step() { app_->step(); }
  void wait(std::int64_t ms) { app_->advanceMs(ms); }

  bool calloutShows() { return app_->scenes().overlayKey() == lintrel::kHelperOverlayKey; }
  eng::Group* calloutView() { return calloutShows() ? &app_->scenes().overlay()->view() : nullptr; }
  eng::Button* closeButton() {
    eng::Group* v = calloutView();
    return v ? findButton(*v, "helper close") : nullptr;
  }
  // The object named so in the callout, searched depth first.
  eng::DisplayObject* calloutPart(const std::string& name) {
    eng::Group* v = calloutView();
    return v ? findNamed(*v, name) : nullptr;
  }
  void tapCentre(const eng::DisplayObject& o) {
    auto b = o.contentBounds();
    driver_->tap(b.centerX(), b.centerY());
  }
  bool logHas(const std::string& fragment) const { return app_->log().contains(fragment); }

  static eng::Button* findButton(eng::Group& group, const std::string& id) {
    for (auto& child : group.children()) {
      if (auto* b = dynamic_cast<eng::Button*>(child.get()); b && b->id() == id) return b;
      if (child->kind() == eng::ObjectKind::Group)
        if (auto* found = findButton(static_cast<eng::Group&>(*child), id)) return found;
    }
    return nullptr;
  }
  static eng::DisplayObject* findNamed(eng::Group& group, const std::string& name) {
    for (auto& child : group.children()) {
      if (child->name == name) return child.get();
      if (child->kind() == eng::ObjectKind::Group)
        if (auto* found = findNamed(static_cast<eng::Group&>(*child), name)) return found;
    }
    return nullptr;
  }

  std::vector<std::string> openedUrls;

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<eng::App> app_;
  std::unique_ptr<eng::Driver> driver_;
};

}  // namespace helpertest
