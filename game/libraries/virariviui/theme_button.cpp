/*
 * Builds one engine button from the caller's options. Its pictures come from the app's Theme
 * module, and its position and enabled state are set only once the button exists.
 */
#include "game/libraries/virariviui/theme_button.hpp"

#include "engine/core/app.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

namespace {
constexpr eng::Color kTeal{23, 181, 148, 255};
constexpr eng::Color kBlack{0, 0, 0, 255};
}  // namespace

std::shared_ptr<eng::Button> addThemeButton(eng::App& app, eng::Group& group, ThemeButtonOptions options) {
  auto& theme = app.module<Theme>();
  eng::ButtonOptions o;
  o.id = options.id;
  o.defaultFile = theme[options.selected ? "menu_button_over" : "menu_button"];
  o.overFile = theme["menu_button_over"];
  o.width = options.width, o.height = options.height;
  o.label = options.label;
  o.font = eng::FontFace::Display;
  o.fontSize = options.fontSize;
  o.labelColorDefault = options.selected ? kBlack : kTeal, o.labelColorOver = kBlack;
  // The options arrive by value, so the action can be moved into the closure, which then owns it.
  // With an empty action a release does nothing.
  o.onRelease = [action = std::move(options.action)](eng::ButtonEvent&) {
    if (action) action();
    return true;
  };
  auto button = eng::Button::create(app, &group, o);
  button->x = options.x, button->y = options.y;
  button->setEnabled(!options.selected);
  return button;
}

}  // namespace lintrel
