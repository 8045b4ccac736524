#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {
class App;
class Button;
class DisplayObject;
class Group;
struct ButtonEvent;
}  // namespace eng

namespace lintrel {

// The badge border pictures.
inline constexpr const char* yellowBadge = "assets/badges/decorations/yellow_badge_border.png";
inline constexpr const char* yellowBadgeOver = "assets/badges/decorations/yellow_badge_border_over.png";
inline constexpr const char* redBadge = "assets/badges/decorations/red_badge_border.png";
inline constexpr const char* redBadgeOver = "assets/badges/decorations/red_badge_border_over.png";
inline constexpr const char* greenBadge = "assets/badges/decorations/green_badge_border.png";
inline constexpr const char* greenBadgeOver = "assets/badges/decorations/green_badge_border_over.png";
inline constexpr const char* blueBadge = "assets/badges/decorations/blue_badge_border.png";
inline constexpr const char* blueBadgeOver = "assets/badges/decorations/blue_badge_border_over.png";

// Anchors the badge picture at its top-left corner and lays a button of the border pictures over
// it, as large as the badge and with the same top-left corner, in the group. Returns the button.
std::shared_ptr<eng::Button> placeBadgeBorder(eng::App& app, eng::DisplayObject& badge, const std::string& border,
                                              const std::string& borderOver, eng::Group& group,
                                              std::function<bool(eng::ButtonEvent&)> onRelease);

// Changes a button's label and keeps the label at the height it had before the first change.
void setLabel(eng::Button& button, const std::string& text);

}  // namespace lintrel
