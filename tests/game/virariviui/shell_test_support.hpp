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
#include "support/test_app.hpp"

namespace shelltest {

// What a scene saw of its visits.
struct Visits {
  int creates = 0;
  int enters = 0;
  // Holds the parameters of the latest entry only, and is null until the first.
  nlohmann::json lastParams;
};

// A screen of either furniture kind, as small as the contract allows: a dark full-screen backdrop,
// a title, and the drawer button or the navigation button.
class HostScene : public eng::Scene {
 public:
  enum class Kind { Drawer, NavPane, Plain };
  // `visits` is kept by reference and must outlive the scene's use of it. `nav` matters only for
  // `NavPane`, and a `Plain` scene never shows its title.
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
  // The drawer is made on each entry and closed on each exit, while the button that belongs to it
  // is made once in `create`.
  void willEnter(const eng::SceneParams& params) override {
    ++visits_.enters;
    visits_.lastParams = params;
    if (kind_ == Kind::Drawer) app().module<lintrel::SideDrawer>().createDrawer(view());
  }
  void willExit() override {
    if (kind_ == Kind::Drawer) app().module<lintrel::SideDrawer>().closeDrawer(view());
  }

  // Null until `create` has run, and afterwards only the one matching the scene's kind is set.
  std::shared_ptr<eng::Button> drawerButton, navButton;

 private:
  Kind kind_;
  std::string title_;
  Visits& visits_;
  lintrel::NavButtonOptions nav_;
};

// One device of either edition, headless, with the theme and sounds of start-up and debug lines on.
class ShellDevice {
 public:
  // Debug lines are switched on before the edition, theme and sounds are set up, because
  // `clicks()` and `drawerSounds()` work by counting log lines.
  explicit ShellDevice(const lintrel::Edition& edition = lintrel::basic::edition()) {
    auto config = testing_support::testConfig(dir_, eng::BackendKind::Headless);
    config.appName = edition.appName;
    config.audio = false;
    app_ = std::make_unique<eng::App>(config);
    app_->log().debugEnabled = true;
    lintrel::applyEdition(*app_, edition);
    app_->module<lintrel::Theme>().fill("material");
    app_->module<lintrel::Sounds>().setUp();
    driver_ = std::make_unique<eng::Driver>(*app_, dir_.file("shots"));
  }

  eng::App& app() { return *app_; }
  eng::Driver& driver() { return *driver_; }
  lintrel::Navigation& nav() { return app_->module<lintrel::Navigation>(); }
  lintrel::SideDrawer& drawer() { return app_->module<lintrel::SideDrawer>(); }
  lintrel::Virarivi& lib() { return app_->module<lintrel::Virarivi>(); }

  // Asking for an unknown key adds an empty record, so a scene never visited reads as zero.
  Visits& visits(const std::string& key) { return visits_[key]; }

  // A screen under `key`; `Plain` ones stand for the screens the doors lead to.
  void addScene(const std::string& key, HostScene::Kind kind, const std::string& title = "",
                lintrel::NavButtonOptions nav = {}) {
    // The factory runs later, so it copies its arguments but keeps a reference to the record. That
    // holds because a `std::map` does not move its entries when others are added. Registering a
    // key twice shares one record.
    Visits& v = visits_[key];
    app_->scenes().registerScene(key, [kind, title, &v, nav](eng::App& a) {
      return std::make_unique<HostScene>(a, kind, title, v, nav);
    });
  }
  // The cast is unchecked: the key must come from `addScene` and its scene must already be loaded.
  HostScene& scene(const std::string& key) { return static_cast<HostScene&>(*app_->scenes().loaded(key)); }

  // Goes straight to a scene, the way start-up does, and lets it settle.
  void show(const std::string& key) {
    app_->scenes().gotoScene(key);
    app_->step();
    app_->advanceMs(50);
  }
  void wait(std::int64_t ms) { app_->advanceMs(ms); }
  void tapCentre(const eng::DisplayObject& o) {
    auto b = o.contentBounds();
    driver_->tap(b.centerX(), b.centerY());
  }

  // Counts lines, not occurrences: a line holding the fragment twice counts once. The tally runs
  // from the last `clearLog()`.
  int countLog(const std::string& fragment) const {
    auto& lines = app_->log().lines();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(fragment) != l.npos; }));
  }
  int clicks() const { return countLog("### sound changeSceneSound"); }
  int drawerSounds() const { return countLog("### sound closeDrawerSound"); }
  void clearLog() { app_->log().clear(); }

  std::string documentPath(const std::string& name) const { return app_->files().documentPath(name); }
  // A missing file and one that is not valid JSON both come back as null, without throwing.
  nlohmann::json onDisk(const std::string& name) const {
    std::ifstream in(documentPath(name));
    if (!in) return nullptr;
    auto v = nlohmann::json::parse(in, nullptr, false);
    return v.is_discarded() ? nlohmann::json() : v;
  }
  // The analytics events logged so far, in order.
  std::vector<std::string> analyticsEvents() const {
    // Each line is parsed as a document of its own. No file gives an empty list and a line without
    // "event" gives an empty string, but a malformed line throws.
    std::vector<std::string> events;
    std::ifstream in(documentPath("analytics-events.jsonl"));
    std::string line;
    while (std::getline(in, line)) events.push_back(nlohmann::json::parse(line).value("event", ""));
    return events;
  }

  void makeCurrentProfile(const std::string& name = "Ada") {
    lib().newProfile(name, "bonusTime", {"assets/badges/baseball_badge.png", "", "", ""});
    lib().setCurrentProfile(name);
  }

 private:
  // Members are destroyed in reverse order, so the driver goes before the app it refers to, and
  // the folder outlasts both.
  testing_support::TempDir dir_;
  std::unique_ptr<eng::App> app_;
  std::unique_ptr<eng::Driver> driver_;
  std::map<std::string, Visits> visits_;
};

// The button with this id in a group, searched depth first.
inline eng::Button* findButton(eng::Group& group, const std::string& id) {
  for (auto& child : group.children()) {
    // The id is tested before the child's own children are searched, so an outer button wins over
    // one nested in it.
    if (auto* b = dynamic_cast<eng::Button*>(child.get()); b && b->id() == id) return b;
    if (child->kind() == eng::ObjectKind::Group)
      if (auto* found = findButton(static_cast<eng::Group&>(*child), id)) return found;
  }
  return nullptr;
}

// The whole text must match, capitals and blanks included. The first match in child order is
// returned whether or not it is visible, and null if there is none.
inline eng::Text* findText(eng::Group& group, const std::string& text) {
  for (auto& child : group.children()) {
    if (child->kind() == eng::ObjectKind::Text && static_cast<eng::Text&>(*child).text() == text)
      return static_cast<eng::Text*>(child.get());
    if (child->kind() == eng::ObjectKind::Group)
      if (auto* found = findText(static_cast<eng::Group&>(*child), text)) return found;
  }
  return nullptr;
}

}  // namespace shelltest
