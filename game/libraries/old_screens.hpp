#pragma once
#include <memory>
#include <string>

namespace eng {
class App;
class Button;
class Group;
}  // namespace eng

// What the older side screens ("help", "leaderboards", "settings", "ourgamesold") share.
namespace lintrel {

// The career-screen layout: the theme's help_background over the whole screen, the navigation
// button at the bottom left, and the head: a header picture button at the top left that does
// nothing when pressed, the heading beside it and a red rule under both. Returns the header button.
struct OldScreenHeader {
  std::string picture, pressedPicture;  // pressed: empty when it has none
  std::string heading;
};
std::shared_ptr<eng::Button> addOldScreenHeader(eng::App& app, eng::Group& view, const OldScreenHeader& header);

// Where the head ends: screens put their first line under it.
inline constexpr float kOldScreenRuleY = 150;

// The older screens' own change of scene: the click on the interface channel, then a 200 ms
// cross-fade to `key`.
void crossFadeTo(eng::App& app, const std::string& key);

}  // namespace lintrel
