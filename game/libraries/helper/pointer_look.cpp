/*
 * Dresses the pointer's group with a picture and, over it, a border that blinks. Each of the two
 * comes from the theme when its key and image exist and is otherwise drawn from shapes,
 * independently of the other, so a theme picture can wear a drawn ring.
 */
#include "game/libraries/helper/pointer_look.hpp"

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "game/libraries/helper/target_frame.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

namespace {
constexpr std::int64_t kBlinkMs = 1500;
constexpr float kRadius = kPointerSize / 2;

// The theme's picture of the key, or nothing when the build lacks it.
std::shared_ptr<eng::DisplayObject> themePicture(eng::App& app, eng::Group& group, const char* key) {
  auto& theme = app.module<Theme>();
  // The key is checked before its value is read; a null result sends the caller to the drawn
  // shape.
  if (!theme.has(key) || !app.display().imageExists(theme[key])) return nullptr;
  return app.display().newImageRect(&group, theme[key], kPointerSize, kPointerSize);
}

// A dark lens with a green rim and a question mark, see-through enough to show what lies under it.
std::shared_ptr<eng::DisplayObject> drawnPointer(eng::App& app, eng::Group& group) {
  auto& display = app.display();
  auto look = display.newGroup(&group);
  // Taking 8 off the side and 4 off the radius keeps the radius at half the side, so the lens
  // stays round.
  auto lens = display.newRoundedRect(look.get(), 0, 0, kPointerSize - 8, kPointerSize - 8, kRadius - 4);
  lens->setFillColor({12, 20, 34, 150});
  lens->setStrokeColor(kHelperGreen);
  lens->setStrokeWidth(6);
  eng::TextOptions mark;
  mark.text = "?";
  mark.font = eng::FontFace::SystemBold;
  mark.fontSize = 64;
  mark.color = kHelperGreen;
  display.newText(look.get(), mark);
  return look;
}

std::shared_ptr<eng::DisplayObject> drawnBorder(eng::App& app, eng::Group& group) {
  auto ring = app.display().newRoundedRect(&group, 0, 0, kPointerSize, kPointerSize, kRadius);
  // The ring lies over the picture, which a fill would cover.
  ring->setNoFill();
  ring->setStrokeColor({255, 255, 255, 230});
  ring->setStrokeWidth(4);
  return ring;
}
}  // namespace

void addPointerLook(eng::App& app, eng::Owner owner, eng::Group& group) {
  auto picture = themePicture(app, group, "helper_pointer");
  if (!picture) picture = drawnPointer(app, group);
  picture->name = "helper pointer picture";

  auto border = themePicture(app, group, "helper_pointer_border");
  if (!border) border = drawnBorder(app, group);
  border->name = "helper pointer border";
  // Only the border blinks. It runs under the caller's owner, so cancelling that owner stops it.
  app.transitions().blink(owner, border, kBlinkMs);
}

}  // namespace lintrel
