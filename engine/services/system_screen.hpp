#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/display/display_object.hpp"

namespace eng {

class App;
class Button;

// A sheet over the game: an alert, a store's purchase sheet, a network's login or leaderboard, an
// ad. It stands on the stage's system layer, above every scene, and while it stands nothing beneath
// it hears a touch, a tap or a key. The device's back key, when it comes up, is the sheet's own
// answer (its cancel, its close), given by onBack; the newest sheet standing hears it, so that
// sheets close from the top down, as they are drawn.
class SystemScreen {
 public:
  SystemScreen(App& app, const std::string& name, Color shade, std::function<void()> onBack);
  ~SystemScreen();
  SystemScreen(const SystemScreen&) = delete;
  SystemScreen& operator=(const SystemScreen&) = delete;

  Group& view() { return *view_; }
  Group* get() { return view_.get(); }

 private:
  App& app_;
  GroupPtr view_;
  int keyGrab_ = 0;
};

// The round "X" that closes a service screen.
std::shared_ptr<Button> newCloseControl(App& app, Group* parent, float x, float y, std::function<void()> onClose);

}  // namespace eng
