/*
 * Runs one drag of the pointer from showHelper to closeHelper. The touch listener drives it: a
 * press drops the caption, moves shift the pointer and test the finger's position against the
 * current screen's records, and the end of the touch opens a callout for the chosen record and
 * closes the pointer. Frames belong to the pointer layer, while the Helper's records hold weak
 * links to them in highlight. currentHelperTarget and framed_ are plain pointers into the Helper's
 * table, so its records must stay in place while the pointer is up.
 */
#include "game/libraries/helper/helper_pointer.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/helper/pointer_look.hpp"
#include "game/libraries/helper/target_frame.hpp"

namespace lintrel {

namespace {
constexpr float kCentreX = eng::Display::kContentWidth / 2, kCentreY = eng::Display::kContentHeight / 2;
constexpr float kCaptionOffsetY = 100;  // "Drag Me!" stands under the pointer
constexpr float kFrameStroke = 3;
}  // namespace

HelperPointer::HelperPointer(eng::App& app) : app_(app), owner_(app.newOwner()) {}

HelperPointer::~HelperPointer() {
  if (theHelperWrapperGroup) theHelperWrapperGroup->removeSelf();
}

void HelperPointer::showHelper() {
  // Clears the earlier layer, frames and choice first; the assignment below would otherwise drop
  // the only handle to a layer still on the stage.
  if (theHelperWrapperGroup) closeHelper();
  isHelperActive = true;
  currentHelperTarget = nullptr;

  auto& display = app_.display();
  theHelperWrapperGroup = display.newGroup(&app_.stage().front());
  theHelperWrapperGroup->name = "helper pointer layer";
  theHelperWrapperGroup->toFront();
  buildPointer(*theHelperWrapperGroup);
}

void HelperPointer::buildPointer(eng::Group& layer) {
  auto& display = app_.display();
  theHelperGroup = display.newGroup(&layer);
  theHelperGroup->name = "helper pointer";
  theHelperGroup->x = kCentreX, theHelperGroup->y = kCentreY;
  addPointerLook(app_, owner_, *theHelperGroup);

  eng::TextOptions caption;
  caption.text = "Drag Me!";
  caption.y = kCaptionOffsetY;
  caption.font = eng::FontFace::SystemBold;
  caption.fontSize = 35;
  caption.color = kHelperGreen;
  caption_ = display.newText(theHelperGroup.get(), caption);

  theHelperGroup->toFront();
  theHelperGroup->addTouchListener([this](eng::TouchEvent& ev) { return onTouch(ev); });
}

bool HelperPointer::onTouch(eng::TouchEvent& ev) {
  // A touch arriving after closeHelper has emptied the groups counts as handled and changes
  // nothing.
  if (!theHelperGroup) return true;
  switch (ev.phase) {
    case eng::TouchPhase::Began:
      if (caption_) caption_->removeSelf(), caption_.reset();
      // Moves add the finger's whole travel to this start, not to the last position. A pointer
      // pressed at x 300 by a finger going from 310 to 350 lands at 340.
      pressPointerX_ = theHelperGroup->x, pressPointerY_ = theHelperGroup->y;
      break;
    case eng::TouchPhase::Moved:
      // No focus is taken: the pointer follows only while the finger stays over it.
      theHelperGroup->x = pressPointerX_ + (ev.x - ev.xStart);
      theHelperGroup->y = pressPointerY_ + (ev.y - ev.yStart);
      testRecords(ev.x, ev.y);
      break;
    case eng::TouchPhase::Ended:
    // A cancelled touch acts like a lifted finger: it too opens the chosen record's callout.
    case eng::TouchPhase::Cancelled:
      release();
      break;
  }
  return true;
}

void HelperPointer::testRecords(float x, float y) {
  // Without records for this screen, nothing is tested and the last loop hides whatever frames are
  // lit.
  auto* records = app_.module<Helper>().recordsOf(app_.scenes().currentKey());
  std::vector<Tooltip*> tested;
  if (records) {
    for (Tooltip& record : *records) {
      std::optional<Box> box = record.targetBox();
      if (!box) continue;
      tested.push_back(&record);
      if (box->contains(x, y)) {
        showFrame(record, *box);
        currentHelperTarget = &record;
      } else {
        // Only the frame goes out; the choice stays, so letting go beside an element still opens
        // its callout.
        hideFrame(record);
      }
    }
  }
  // Frames of records not tested here (their target went, or the screen changed) go out too.
  for (Tooltip* record : framed_)
    if (std::find(tested.begin(), tested.end(), record) == tested.end()) hideFrame(*record);
}

void HelperPointer::showFrame(Tooltip& record, const Box& target) {
  // A frame is drawn once and then shown or hidden, so it keeps the box it was first drawn with,
  // and its record enters framed_ once.
  if (auto frame = record.highlight.lock()) {
    frame->visible = true;
    return;
  }
  auto frame = newTargetFrame(app_.display(), theHelperWrapperGroup.get(), target, kHelperGreen, kFrameStroke);
  frame->name = "helper pointer frame";
  // Under the pointer, so that the pointer stays in sight as it passes.
  theHelperWrapperGroup->moveToBack(frame.get());
  record.highlight = frame;
  framed_.push_back(&record);
}

void HelperPointer::hideFrame(Tooltip& record) {
  if (auto frame = record.highlight.lock()) frame->visible = false;
}

void HelperPointer::release() {
  Tooltip* chosen = currentHelperTarget;
  if (chosen) {
    // The frame and its link go before openCallout copies the record, so the copy carries no link
    // to a frame of this layer.
    if (auto frame = chosen->highlight.lock()) frame->removeSelf();
    chosen->highlight.reset();
    CalloutOptions options;
    options.isModal = true;
    app_.module<Helper>().openCallout(*chosen, options);
  }
  closeHelper();
}

void HelperPointer::closeHelper() {
  // Ends the border's blinking, which runs under this owner, before the layer is removed.
  app_.cancelOwner(owner_);
  if (theHelperWrapperGroup) theHelperWrapperGroup->removeSelf();
  theHelperWrapperGroup.reset();
  theHelperGroup.reset();
  caption_.reset();
  auto& helper = app_.module<Helper>();
  for (auto& [key, records] : helper.tooltips)
    for (Tooltip& record : records) record.highlight.reset();
  framed_.clear();
  currentHelperTarget = nullptr;
  if (helper.currentlyShowing) helper.currentlyShowing->removeSelf(), helper.currentlyShowing.reset();
  if (targetHighlight) targetHighlight->removeSelf(), targetHighlight.reset();
  isHelperActive = false;
}

}  // namespace lintrel
