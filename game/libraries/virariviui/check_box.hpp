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

// The career screens' check box: on, the picture `perk_check_over` with a black "X"; off, the
// empty `perk_check` (each pressed shows the other). A change of state makes a new box in its
// place: the caller removes the old one.
struct CheckBoxOptions {
  std::string id;
  bool on = false;
  float size = 50, fontSize = 36;
  std::function<void()> onRelease;
};
std::shared_ptr<eng::Button> addCheckBox(eng::App& app, eng::Group& group, CheckBoxOptions options);

}  // namespace lintrel
