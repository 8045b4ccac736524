/*
 * Makes a check box as a plain button whose two pictures swap roles with the state, so pressing it
 * previews the other state.
 */
#include "game/libraries/virariviui/check_box.hpp"

#include "engine/core/app.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

std::shared_ptr<eng::Button> addCheckBox(eng::App& app, eng::Group& group, CheckBoxOptions options) {
  auto& theme = app.module<Theme>();
  eng::ButtonOptions o;
  o.id = options.id;
  o.defaultFile = theme[options.on ? "perk_check_over" : "perk_check"];
  o.overFile = theme[options.on ? "perk_check" : "perk_check_over"];
  o.width = o.height = options.size;
  if (options.on) o.label = "X";
  o.labelColorDefault = {0, 0, 0, 255};
  o.fontSize = options.fontSize;
  // The action is moved into the button, which outlives the options; a box without one still takes
  // the release.
  o.onRelease = [action = std::move(options.onRelease)](eng::ButtonEvent&) {
    if (action) action();
    return true;
  };
  return eng::Button::create(app, &group, o);
}

}  // namespace lintrel
