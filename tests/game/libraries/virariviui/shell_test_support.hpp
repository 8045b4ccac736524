#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/files.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"
#include "game/main/basic/edition.hpp"
#include "game/main/edition.hpp"
#include "game/main/premium/edition.hpp"
#include "support/headless_device.hpp"

namespace shelltest {

// What a scene saw of its visits.
struct Visits {
  int creates = 0;
  int enters = 0;
  nlohmann::json lastParams;
};

// A screen of either furniture kind, as small as the contract allows: a dark full-screen backdrop,
// a title, and the drawer button or the navigation button.
class HostScene : public eng::Scene {
 public:
  enum class Kind { Drawer, NavPane, Plain };
  HostScene(eng::App& app, Kind kind, std::string title, Visits& visits, lintrel::NavButtonOptions nav = {})
      : eng::Scene(app), kind_(kind), title_(std::move(title)), visits_(visits), nav_(std::move(nav)) {}

  void create(const eng::SceneParams&) override {
    ++visits_.creates;
    auto backdrop = app().display().newRect(&view(), 400, 640, 800, 1280);
    backdrop->setFillColor({18, 28, 44, 255});
    if (kind_ == Kind::Drawer) {
      drawerButton = lintrel::addDrawerButton(app(), view());
      lintrel::addTitle(app(), view(), title_);
    } else if (kind_ == Kind::NavPane) {
      navButton = lintrel::addNavButton(app(), view(), nav_);
      lintrel::addTitle(app(), view(), title_);
    }
  }
  void willEnter(const eng::SceneParams& params) override {
    ++visits_.enters;
    visits_.lastParams = params;
    if (kind_ == Kind::Drawer) app().module<lintrel::SideDrawer>().createDrawer(view());
  }
  void willExit() override {
    if (kind_ == Kind::Drawer) app().module<lintrel::SideDrawer>().closeDrawer(view());
  }

  std::shared_ptr<eng::Button> drawerButton, navButton;

 private:
  Kind kind_;
  std::string title_;
  Visits& visits_;
  lintrel::NavButtonOptions nav_;
};

// One device of either edition, headless, with the theme and sounds of start-up and debug lines on,
// and screens of either furniture kind.
class ShellDevice : public testing_support::HeadlessDevice {
 public:
  explicit ShellDevice(const lintrel::Edition& edition = lintrel::basic::edition(),
                       testing_support::DeviceSetup setup = {})
      : HeadlessDevice(edition, std::move(setup)) {}

  lintrel::Navigation& nav() { return app().module<lintrel::Navigation>(); }
  lintrel::SideDrawer& drawer() { return app().module<lintrel::SideDrawer>(); }

  Visits& visits(const std::string& key) { return visits_[key]; }

  // A screen under `key`; `Plain` ones stand for the screens the doors lead to.
  void addScene(const std::string& key, HostScene::Kind kind, const std::string& title = "",
                lintrel::NavButtonOptions nav = {}) {
    Visits& v = visits_[key];
    app().scenes().registerScene(key, [kind, title, &v, nav](eng::App& a) {
      return std::make_unique<HostScene>(a, kind, title, v, nav);
    });
  }
  HostScene& scene(const std::string& key) { return static_cast<HostScene&>(*app().scenes().loaded(key)); }

  // Goes straight to a scene, the way start-up does, and lets it settle.
  void show(const std::string& key) {
    app().scenes().gotoScene(key);
    step();
    wait(50);
  }
  int drawerSounds() const { return countLog("### sound closeDrawerSound"); }

  void makeCurrentProfile(const std::string& name = "Ada") {
    lib().newProfile(name, "bonusTime", {"assets/badges/baseball_badge.png", "", "", ""});
    lib().setCurrentProfile(name);
  }

 private:
  std::map<std::string, Visits> visits_;
};

using testing_support::findButton;
using testing_support::findText;

}  // namespace shelltest
