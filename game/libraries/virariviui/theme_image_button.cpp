/*
 * Makes picture buttons without a label from a pair of Theme entries, and switches such a button
 * between usable and faded when it serves for paging.
 */
#include "game/libraries/virariviui/theme_image_button.hpp"

#include "engine/core/app.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

std::shared_ptr<eng::Button> addThemeImageButton(eng::App& app, eng::Group& group, const std::string& id,
                                                 const std::string& themeKey, float x, float y,
                                                 std::function<void()> action) {
  auto& theme = app.module<Theme>();
  auto button = eng::Button::create(app, &group,
                                    {.id = id,
                                     .defaultFile = theme[themeKey],
                                     .overFile = theme[themeKey + "_over"],
                                     .onRelease = [action = std::move(action)](eng::ButtonEvent&) {
                                       // Runs without a test for empty, so callers must pass a
                                       // callable action.
                                       action();
                                       return true;
                                     }});
  button->x = x, button->y = y;
  return button;
}

// Both cases write the opacity, so enabling undoes an earlier fade, and an alpha set elsewhere is
// lost.
void setPagingEnabled(eng::Button& button, bool enabled, float disabledAlpha) {
  button.setEnabled(enabled);
  button.alpha = enabled ? 1.f : disabledAlpha;
}

}  // namespace lintrel
