#pragma once
#include <functional>
#include <string>

#include "engine/display/display_object.hpp"

namespace eng {
class App;
}

namespace lintrel {

struct PauseMenuActions {
  std::function<void()> onContinue, onRestart, onMainMenu;
  std::string restartLabel = "Restart";
  // Set: the menu holds "Continue" over "Finish" in place of Restart and "Main Menu".
  std::function<void()> onFinish;
};

// "Game Paused" with Continue, Restart and "Main Menu", made in front of everything on each pause.
class PlayPauseMenu {
 public:
  PlayPauseMenu(eng::App& app, eng::Group& view) : app_(app), view_(view) {}

  void show(PauseMenuActions actions);
  void hide();
  // Back in front, over anything made since it opened.
  void toFront();
  bool shown() const { return group_ != nullptr; }
  eng::Group* group() const { return group_.get(); }

 private:
  eng::App& app_;
  eng::Group& view_;
  eng::GroupPtr group_;
};

}  // namespace lintrel
