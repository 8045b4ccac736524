#pragma once
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/native/alerts.hpp"
#include "engine/native/url_opener.hpp"
#include "engine/system/device.hpp"
#include "engine/net/http.hpp"
#include "engine/services/services.hpp"
#include "game/kredits.hpp"
#include "game/ourgames.hpp"
#include "tests/engine/net_loopback.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"

namespace sidetest {

using nlohmann::json;

// A headless device with the Credits screen, the maker's games page and a plain menu to leave to.
class SideDevice : public shelltest::ShellDevice {
 public:
  explicit SideDevice(const lintrel::Edition& edition = lintrel::basic::edition(),
                      testing_support::DeviceSetup setup = {})
      : ShellDevice(edition, std::move(setup)) {
    addScene("menu", shelltest::HostScene::Kind::Plain);
    lintrel::registerKreditsScene(app());
    lintrel::registerOurGamesScene(app());
  }

  // The device settings file; written before anything reads a setting.
  void writeSettings(const json& settings) { std::ofstream(app().files().settingsPath()) << settings.dump(); }

  lintrel::KreditsScene& kredits() { return static_cast<lintrel::KreditsScene&>(*app().scenes().loaded("kredits")); }
  lintrel::OurGamesScene& ourgames() {
    return static_cast<lintrel::OurGamesScene&>(*app().scenes().loaded("ourgames"));
  }
  const std::vector<std::string>& opened() { return app().module<eng::UrlOpener>().opened(); }
  void leaveToMenu() {
    nav().navigate("menu");
    wait(300);
  }
  // Steps until every request of the page has had its answer.
  bool settle() {
    return nettest::stepUntil(app(), [&] { return app().services().http().pending() == 0; }) &&
           (app().advanceMs(50), true);
  }
  void tapButton(eng::Button& b) { tapCentre(b); }
  void posePlatform(const std::string& name) { app().device().platformName = name; }
};

}  // namespace sidetest
