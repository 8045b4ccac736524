/*
 * Builds the pause menu as a new display group on each show and removes the whole group on hide,
 * so a non-null group_ is the one sign that the menu is up.
 */
#include "game/board/play_pause_menu.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "game/board/play_looks.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

void PlayPauseMenu::show(PauseMenuActions actions) {
  // A second show without a hide in between replaces the open menu instead of stacking another on
  // it.
  hide();
  auto& display = app_.display();
  group_ = display.newGroup(&view_);
  group_->name = "pause menu";
  eng::TextOptions t;
  t.text = "Game Paused", t.font = eng::FontFace::Display, t.fontSize = 80, t.color = playlook::kTeal;
  t.x = playlook::kCentreX, t.y = 250;
  display.newText(group_.get(), t);
  addThemeButton(app_, *group_, playlook::menuButton("Continue", 400, std::move(actions.onContinue)));
  // The finish layout ends here, so restartLabel, onRestart and onMainMenu go unused.
  if (actions.onFinish) {
    addThemeButton(app_, *group_, playlook::menuButton("Finish", 550, std::move(actions.onFinish)));
    return;
  }
  addThemeButton(app_, *group_, playlook::menuButton(actions.restartLabel, 550, std::move(actions.onRestart)));
  addThemeButton(app_, *group_, playlook::menuButton("Main Menu", 700, std::move(actions.onMainMenu)));
}

void PlayPauseMenu::hide() {
  if (group_) group_->removeSelf(), group_.reset();
}

void PlayPauseMenu::toFront() {
  if (group_) group_->toFront();
}

}  // namespace lintrel
