#pragma once
#include <cstdlib>
#include <string>

#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "tests/game/network_device.hpp"

namespace oldscreens {

using Kind = shelltest::HostScene::Kind;

// A headless device for the older side screens: the game network underneath, stand-ins for the
// screens they lead to, and a "menu" to come from.
class OldScreensDevice : public nettest::NetworkDevice {
 public:
  explicit OldScreensDevice(const lintrel::Edition& edition = lintrel::basic::edition()) : NetworkDevice(edition) {
    for (const char* key : {"menu", "kredits", "scores", "ourgames", "modes", "virarivi.rewardstore.rewardstorehome"})
      addScene(key, Kind::Plain);
  }

  std::string current() { return app().scenes().currentKey(); }
  template <class T>
  T& screen(const std::string& key) {
    return static_cast<T&>(*app().scenes().loaded(key));
  }
  bool loaded(const std::string& key) { return app().scenes().loaded(key) != nullptr; }
  // From the menu to a screen, the way a news callout's link goes.
  void openFromMenu(const std::string& key) {
    show("menu");
    nav().navigate(key);
    wait(400);
  }
  eng::Button& paneButton(const std::string& id) { return *shelltest::findButton(*nav().navPaneGroup(), id); }
};

}  // namespace oldscreens
