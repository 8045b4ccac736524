/*
 * Makes the fixed parts that screens share: the drawer button, the title and the navigation
 * button. Both buttons run the screen's own beforeOpen step, if it has one, before they open their
 * pane. Their handlers hold the app by reference, so it has to outlive them.
 */
#include "game/libraries/virariviui/furniture.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/side_drawer.hpp"

namespace lintrel {

namespace {
constexpr float kDrawerButtonSize = 80;
constexpr float kNavButtonSize = 95;
}  // namespace

std::shared_ptr<eng::Button> addDrawerButton(eng::App& app, eng::Group& view, DrawerButtonOptions options) {
  eng::ButtonOptions o;
  o.id = "drawer button";
  o.defaultFile = "assets/themes/material/top_menu.png";
  o.width = o.height = kDrawerButtonSize;
  auto beforeOpen = std::move(options.beforeOpen);
  o.onRelease = [&app, beforeOpen](eng::ButtonEvent& ev) {
    // Runs first so that the screen can prepare while the drawer is still closed.
    if (beforeOpen) beforeOpen();
    app.module<SideDrawer>().openDrawer(ev);
    return true;
  };
  auto button = eng::Button::create(app, &view, o);
  // Buttons are placed by their centre: 26 + 40 and 21 + 40 put the top-left corner at 26, 21.
  button->x = 26 + kDrawerButtonSize / 2, button->y = 21 + kDrawerButtonSize / 2;
  setDrawerButtonEnabled(*button, options.enabled);
  return button;
}

void setDrawerButtonEnabled(eng::Button& button, bool enabled) {
  button.setEnabled(enabled);
  // The fading shows the player that the button does not respond.
  button.alpha = enabled ? 1.0f : 0.7f;
}

std::shared_ptr<eng::Text> addTitle(eng::App& app, eng::Group& view, const std::string& title) {
  eng::TextOptions t;
  t.text = title, t.fontSize = 45, t.align = eng::TextAlign::Left;
  auto text = app.display().newText(&view, t);
  text->setAnchor(0, 0);
  text->x = 120, text->y = 20;
  text->name = "title";
  return text;
}

std::shared_ptr<eng::Button> addNavButton(eng::App& app, eng::Group& view, NavButtonOptions options) {
  auto& theme = app.module<Theme>();
  eng::ButtonOptions o;
  o.id = "navigation button";
  o.defaultFile = theme["back_button"];
  o.overFile = theme["back_button_over"];
  o.width = o.height = kNavButtonSize;
  // The options are copied into the handler, because the parameter is gone by the time the button
  // is released.
  o.onRelease = [&app, options](eng::ButtonEvent&) {
    if (options.beforeOpen) options.beforeOpen();
    app.module<Navigation>().showNavPane(options.pane);
    return true;
  };
  auto button = eng::Button::create(app, &view, o);
  // With a size of 95, a centre 85 from the left and bottom leaves a margin of 37.5 on both sides.
  button->x = 85, button->y = eng::Display::kContentHeight - 85;
  return button;
}

}  // namespace lintrel
