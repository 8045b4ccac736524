/*
 * Fits border buttons over badge pictures and changes button labels without letting them drift in
 * height.
 */
#include "game/libraries/virariviui/badge_buttons.hpp"

#include <any>

#include "engine/core/app.hpp"
#include "engine/widget/button.hpp"

namespace lintrel {

std::shared_ptr<eng::Button> placeBadgeBorder(eng::App& app, eng::DisplayObject& badge, const std::string& border,
                                              const std::string& borderOver, eng::Group& group,
                                              std::function<bool(eng::ButtonEvent&)> onRelease) {
  // The anchor has to be set first, since the sums below take the badge's x and y as its top-left
  // corner.
  badge.setAnchor(0, 0);
  eng::ButtonOptions o;
  o.id = "badge border";
  o.defaultFile = border;
  o.overFile = borderOver;
  // The scaled size counts: a badge 200 wide at scale 0.5 and x 40 gives a button 100 wide,
  // centred at x 90.
  o.width = badge.width() * badge.xScale;
  o.height = badge.height() * badge.yScale;
  o.onRelease = std::move(onRelease);
  auto button = eng::Button::create(app, &group, o);
  // The button's pictures are centred on it.
  button->x = badge.x + o.width / 2;
  button->y = badge.y + o.height / 2;
  return button;
}

void setLabel(eng::Button& button, const std::string& text) {
  eng::Text* label = button.labelText();
  if (!label) return;
  auto it = button.fields.find("origLabelY");
  // The height is stored once, on the first change, and restored after each later one.
  if (it == button.fields.end()) it = button.fields.emplace("origLabelY", label->y).first;
  button.setLabel(text);
  label->y = std::any_cast<float>(it->second);
}

}  // namespace lintrel
