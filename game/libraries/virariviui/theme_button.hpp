#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {
class App;
class Button;
class Group;
}  // namespace eng

namespace lintrel {

// A button on the theme's menu_button pictures, its label in the display font, teal (black while
// pressed). A selected one rests on the pressed picture with a black label and can't be pressed.
struct ThemeButtonOptions {
  std::string id;
  std::string label;
  float x = 400, y = 0;  // centre
  float width = 371, height = 98;
  float fontSize = 40;
  bool selected = false;
  std::function<void()> action;  // on release
};

std::shared_ptr<eng::Button> addThemeButton(eng::App& app, eng::Group& group, ThemeButtonOptions options);

}  // namespace lintrel
