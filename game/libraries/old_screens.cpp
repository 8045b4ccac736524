/*
 * Lays out the common head of the older side screens from a few fixed measures and gives those
 * screens their scene change. The picture button, the rule and the heading are all placed from the
 * same left and top margins, so changing one constant moves the parts that depend on it.
 */
#include "game/libraries/old_screens.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/shell_sounds.hpp"

namespace lintrel {

namespace {
constexpr float kHeaderSize = 110, kHeaderLeft = 20, kHeaderTop = 20;
// The picture's right edge plus a gap: 20 + 110 + 24 = 154.
constexpr float kHeadingLeft = kHeaderLeft + kHeaderSize + 24;
}  // namespace

std::shared_ptr<eng::Button> addOldScreenHeader(eng::App& app, eng::Group& view, const OldScreenHeader& header) {
  auto& d = app.display();
  auto background = d.newImageRect(&view, app.module<Theme>()["help_background"], eng::Display::kContentWidth,
                                   eng::Display::kContentHeight);
  background->setAnchor(0, 0);
  addNavButton(app, view);

  eng::ButtonOptions options;
  options.id = "header";
  options.defaultFile = header.picture;
  // Without a pressed picture the normal one serves for both states, so the button looks the same
  // when touched.
  options.overFile = header.pressedPicture.empty() ? header.picture : header.pressedPicture;
  options.width = kHeaderSize, options.height = kHeaderSize;
  auto button = eng::Button::create(app, &view, options);
  // The button is placed by its centre: 20 + 110 / 2 = 75 in both directions.
  button->x = kHeaderLeft + kHeaderSize / 2, button->y = kHeaderTop + kHeaderSize / 2;

  // Centred on y 147 and 4 high, the rule covers 145 to 149 and so ends just above
  // kOldScreenRuleY. The 40 taken off the width leaves 20 free on each side.
  auto rule = d.newRect(&view, eng::Display::kContentWidth / 2, kOldScreenRuleY - 3, eng::Display::kContentWidth - 40, 4);
  rule->setFillColor({214, 38, 48, 255});
  rule->name = "header rule";

  auto heading = d.newText(&view, {.text = header.heading,
                                   .x = kHeadingLeft,
                                   .y = kHeaderTop + kHeaderSize / 2,
                                   .font = eng::FontFace::SystemBold,
                                   .fontSize = 48,
                                   .align = eng::TextAlign::Left});
  // Anchored at its left edge and vertical middle, the text starts at 154 whatever its length and
  // lines up with the picture's centre.
  heading->setAnchor(0, 0.5f);
  return button;
}

void crossFadeTo(eng::App& app, const std::string& key) {
  playChangeSceneSound(app);
  app.scenes().gotoScene(key, {.effect = "crossFade", .time = 200});
}

}  // namespace lintrel
