/*
 * Puts a named group on the stage's system layer, with a full-content shade that swallows touches
 * and taps, and grabs the device's keys for as long as the object lives. Construction sets up both
 * halves and destruction undoes both, so a sheet's lifetime is what blocks the game beneath. A
 * round close button for such sheets is built here too.
 */
#include "engine/services/system_screen.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/system/device.hpp"
#include "engine/widget/button.hpp"

namespace eng {

SystemScreen::SystemScreen(App& app, const std::string& name, Color shade, std::function<void()> onBack)
    : app_(app) {
  Display& d = app.display();
  view_ = d.newGroup(&app.stage().system());
  view_->name = name;
  auto back = d.newRect(view_.get(), Display::kContentWidth / 2, Display::kContentHeight / 2, Display::kContentWidth,
                        Display::kContentHeight);
  back->name = name + " shade";
  back->setFillColor(shade);
  back->addTouchListener([](TouchEvent&) { return true; });
  back->addTapListener([](TapEvent&) { return true; });
  // Up, as the game's own back key acts: one press answers one sheet, and the key's down half,
  // taken here too, never reaches the game beneath.
  keyGrab_ = app.device().grabKeys([onBack = std::move(onBack)](const std::string& key, KeyPhase phase) {
    if (key == "back" && phase == KeyPhase::Up && onBack) onBack();
    // Other keys are taken too, even when onBack is empty.
    return true;
  });
}

SystemScreen::~SystemScreen() {
  // Releasing the grab matters as much as removing the view: left in place, it would go on taking
  // keys and could call an onBack whose owner is gone.
  app_.device().releaseKeys(keyGrab_);
  view_->removeSelf();
}

std::shared_ptr<Button> newCloseControl(App& app, Group* parent, float x, float y, std::function<void()> onClose) {
  ButtonOptions o;
  o.id = "close";
  o.width = o.height = 64;
  o.cornerRadius = 32;
  o.fillDefault = {255, 255, 255, 36};
  o.fillOver = {23, 181, 148, 255};
  o.label = "X";
  o.font = FontFace::SystemBold;
  o.fontSize = 30;
  o.labelColorOver = {255, 255, 255, 255};
  o.onRelease = [onClose = std::move(onClose)](ButtonEvent&) {
    if (onClose) onClose();
    return true;
  };
  auto b = Button::create(app, parent, o);
  b->x = x, b->y = y;
  return b;
}

}  // namespace eng
