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

// A button on the theme's pictures `themeKey` and `themeKey` + "_over", centred at (x, y); the
// action runs on release.
std::shared_ptr<eng::Button> addThemeImageButton(eng::App& app, eng::Group& group, const std::string& id,
                                                 const std::string& themeKey, float x, float y,
                                                 std::function<void()> action);

// A paging button: pressable at full opacity, or not pressable and faded to `disabledAlpha`.
void setPagingEnabled(eng::Button& button, bool enabled, float disabledAlpha);

}  // namespace lintrel
