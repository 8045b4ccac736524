#pragma once
#include <functional>
#include <string>

#include "engine/display/display.hpp"
#include "engine/display/geometry.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

// The board screen's shared look: the teal of its labels and the sizes every board screen uses.
namespace playlook {
inline constexpr eng::Color kTeal{23, 181, 148, 255};
inline constexpr eng::Color kWhite{255, 255, 255, 255};
inline constexpr eng::Color kBlack{0, 0, 0, 255};
inline constexpr eng::Color kBarYellow{246, 239, 0, 255};
inline constexpr float kWidth = eng::Display::kContentWidth;
inline constexpr float kHeight = eng::Display::kContentHeight;
inline constexpr float kCentreX = kWidth / 2;

// A large button of the pause menu and the summary, centred across the screen at height y.
inline ThemeButtonOptions menuButton(const std::string& label, float y, std::function<void()> action) {
  ThemeButtonOptions o;
  o.id = o.label = label;
  o.x = kCentreX, o.y = y;
  o.fontSize = 50;
  o.action = std::move(action);
  return o;
}
}  // namespace playlook

}  // namespace lintrel
