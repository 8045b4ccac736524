#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/native/url_opener.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/system/credentials.hpp"
#include "engine/system/device.hpp"
#include "game/helperoverlay.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/promos/promos.hpp"
#include "game/menu.hpp"
#include "game/virarivi/newsandtips.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"
#include "support/stored_globals.hpp"

namespace menutest {

using Kind = shelltest::HostScene::Kind;

// The screens the menu's doors lead to, as plain stand-ins.
inline const std::vector<std::string>& doorScreens() {
  static const std::vector<std::string> keys{"virarivi.virariviplaytype", "scores",
                                             "virarivi.rewardstore.rewardstorehome", "classicintro", "modes"};
  return keys;
}

// A headless device of either edition with the menu, the callout overlay and the news page, and
// stand-ins for the screens behind the doors.
class MenuDevice : public shelltest::ShellDevice {
 public:
  explicit MenuDevice(const lintrel::Edition& edition = lintrel::basic::edition(), bool withDoorScreens = true)
      : ShellDevice(edition) {
    lintrel::registerMenuScene(app());
    lintrel::registerHelperOverlay(app());
    lintrel::registerNewsAndTipsScene(app());
    if (withDoorScreens)
      for (const std::string& key : doorScreens()) addScene(key, Kind::Plain);
  }

  // The device settings file; write it before anything reads a setting.
  void writeSettings(const nlohmann::json& settings) {
    std::ofstream(app().files().settingsPath()) << settings.dump();
  }

  lintrel::MenuScene& menu() { return static_cast<lintrel::MenuScene&>(*app().scenes().loaded("menu")); }
  std::string current() { return app().scenes().currentKey(); }
  bool calloutShows() { return app().scenes().overlayKey() == lintrel::kHelperOverlayKey; }
  eng::Group* callout() { return calloutShows() ? &app().scenes().overlay()->view() : nullptr; }
  lintrel::Tooltip& newsRecord() { return *app().module<lintrel::Helper>().record("menu", 1); }
  lintrel::Promos& promos() { return app().module<lintrel::Promos>(); }
  eng::UrlOpener& urls() { return app().module<eng::UrlOpener>(); }

  nlohmann::json globals() { return testing_support::storedGlobals(lib()); }
  void putGlobals(const nlohmann::json& doc) { testing_support::plantGlobals(lib(), doc); }
  void putPending(const nlohmann::json& item) {
    nlohmann::json doc = globals();
    for (auto& [key, value] : item.items()) doc[key] = value;
    putGlobals(doc);
  }

  void pressDoor(const std::string& label) {
    eng::Button* door = menu().door(label);
    ASSERT_NE(door, nullptr) << label;
    tapCentre(*door);
    wait(200);
  }
  void pressIn(eng::Group& group, const std::string& id) {
    eng::Button* button = shelltest::findButton(group, id);
    ASSERT_NE(button, nullptr) << id;
    tapCentre(*button);
    wait(200);
  }
  // Leaves the menu for a plain screen and comes back, as the back key would.
  void leaveAndReturn() {
    show("scores");
    show("menu");
  }
};

}  // namespace menutest
