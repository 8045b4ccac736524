#pragma once
#include <memory>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/display/display_object.hpp"
#include "game/libraries/helper/tooltip.hpp"

namespace eng {
class App;
struct TouchEvent;
}  // namespace eng

namespace lintrel {

// The Helper pointer, one per device: app.module<HelperPointer>(). The navigation pane's box "The
// Helper" starts it; the player drags it over a screen element that has a record, which frames that
// element in green, and lets go to open the callout of the element last entered.
class HelperPointer {
 public:
  explicit HelperPointer(eng::App& app);
  ~HelperPointer();

  // Opens the pointer in the middle of the screen, closing one that is up.
  void showHelper();
  // Closes the pointer and every frame it drew; does nothing when none is up.
  void closeHelper();

  bool isHelperActive = false;
  eng::GroupPtr theHelperGroup;         // the pointer: picture, blinking border, caption
  eng::GroupPtr theHelperWrapperGroup;  // the pointer layer: the pointer and the green frames
  Tooltip* currentHelperTarget = nullptr;
  eng::ObjectPtr targetHighlight;  // a slot that closing empties; nothing fills it

 private:
  bool onTouch(eng::TouchEvent& ev);
  void buildPointer(eng::Group& layer);
  // Frames every record of the current screen whose target holds the point; chooses the last one.
  void testRecords(float x, float y);
  void showFrame(Tooltip& record, const Box& target);
  void hideFrame(Tooltip& record);
  void release();

  eng::App& app_;
  eng::Owner owner_;
  eng::ObjectPtr caption_;
  float pressPointerX_ = 0, pressPointerY_ = 0;
  std::vector<Tooltip*> framed_;  // records this pointer drew a frame for
};

}  // namespace lintrel
