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
#include "support/headless_device.hpp"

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
class HelperDevice : public testing_support::HeadlessDevice {
 public:
  explicit HelperDevice(const std::string& platform = "iPhone OS")
      : HeadlessDevice(lintrel::basic::edition(), {.platform = platform, .sounds = false}) {
    lintrel::registerHelperOverlay(app());
    helper().openUrl = [this](const std::string& url) {
      openedUrls.push_back(url);
      return true;
    };
  }

  lintrel::Helper& helper() { return app().module<lintrel::Helper>(); }
  lintrel::HelperPointer& pointer() { return app().module<lintrel::HelperPointer>(); }

  void addHost(const std::string& key, std::vector<HostScene::Target> targets = {}) {
    app().scenes().registerScene(key, [targets](eng::App& a) { return std::make_unique<HostScene>(a, targets); });
  }
  HostScene& host() { return static_cast<HostScene&>(*app().scenes().current()); }
  lintrel::Tooltip& record(const std::string& key, int number) {
    lintrel::Tooltip* r = helper().record(key, number);
    EXPECT_NE(r, nullptr) << key << " " << number;
    return *r;
  }

  // Goes straight to a screen, the way start-up does, and lets it settle.
  void show(const std::string& key) {
    app().scenes().gotoScene(key);
    app().step();
  }

  bool calloutShows() { return app().scenes().overlayKey() == lintrel::kHelperOverlayKey; }
  eng::Group* calloutView() { return calloutShows() ? &app().scenes().overlay()->view() : nullptr; }
  eng::Button* closeButton() {
    eng::Group* v = calloutView();
    return v ? findButton(*v, "helper close") : nullptr;
  }
  // The object named so in the callout, searched depth first.
  eng::DisplayObject* calloutPart(const std::string& name) {
    eng::Group* v = calloutView();
    return v ? findNamed(*v, name) : nullptr;
  }
  static eng::Button* findButton(eng::Group& group, const std::string& id) {
    return testing_support::findButton(group, id);
  }
  static eng::DisplayObject* findNamed(eng::Group& group, const std::string& name) {
    return testing_support::findNamed(group, name);
  }

  std::vector<std::string> openedUrls;
};

}  // namespace helpertest
