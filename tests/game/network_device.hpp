#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/native/alerts.hpp"
#include "engine/services/local_game_network.hpp"
#include "engine/services/services.hpp"
#include "engine/system/device.hpp"
#include "game/libraries/game_network/gc_multiplayer.hpp"
#include "game/libraries/push_service.hpp"
#include "tests/game/libraries/virariviui/shell_test_support.hpp"

namespace nettest {

// An edition with one build switch changed, as a test build would have it.
inline lintrel::Edition withSettings(const lintrel::Edition& base, void (*change)(lintrel::BuildSettings&)) {
  lintrel::Edition e = base;
  change(e.settings);
  return e;
}
inline lintrel::Edition amazonBuild(const lintrel::Edition& base = lintrel::basic::edition()) {
  return withSettings(base, [](lintrel::BuildSettings& s) { s.amazon = true; });
}

// A headless device of either edition with the local game network underneath.
class NetworkDevice : public shelltest::ShellDevice {
 public:
  explicit NetworkDevice(const lintrel::Edition& edition = lintrel::basic::edition()) : ShellDevice(edition) {}

  eng::LocalGameNetwork& net() { return app().services().localGameNetwork(); }
  lintrel::GcMultiplayer& gc() { return app().module<lintrel::GcMultiplayer>(); }
  lintrel::RecordingPushService& push() {
    return static_cast<lintrel::RecordingPushService&>(app().module<lintrel::PushFacade>().pushService());
  }
  // Lets every answer of the network arrive.
  void settle() { wait(100); }

  // The device settings file; write it before anything reads a setting.
  void writeSettings(const std::string& json) { std::ofstream(app().files().settingsPath()) << json; }

  std::size_t alertCount() { return app().alerts().count(); }
  std::string topAlertMessage() {
    auto& open = app().alerts().open();
    return open.empty() ? "" : open.back().message;
  }
  void posePlatform(const std::string& name) { app().device().platformName = name; }
};

}  // namespace nettest
