/*
 * Turns finger positions into touch and tap events for display objects. Each finger id has a
 * record, made by began and erased when the finger ends or is cancelled; moves and ends without a
 * record are ignored. The phases began, moved and ended go through deliver, which tries the
 * focused object first and otherwise walks the hit list from front to back. Listeners run in the
 * middle of this and may change the records, so the code looks them up again after dispatching.
 */
#include "engine/input/touch_input.hpp"

#include <cmath>

#include "engine/display/stage.hpp"

namespace eng {

const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

namespace {
// An object with alpha 0 still takes touches if it is hitTestable, but an invisible one never
// does.
bool takesTouches(const DisplayObject& o) { return o.visible && (o.alpha > 0 || o.hitTestable); }

// Adds children before their group and the last child first, which gives front-most order. A group
// that takes no touches hides its whole subtree; its bounds are not checked before descending, so
// children outside them are still found.
void collect(const ObjectPtr& o, float x, float y, std::vector<ObjectPtr>& out) {
  if (!takesTouches(*o)) return;
  if (o->kind() == ObjectKind::Group) {
    auto& kids = static_cast<Group&>(*o).children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collect(*it, x, y, out);
  }
  if (o->hasTouchListeners() && o->contentBounds().contains(x, y)) out.push_back(o);
}
}  // namespace

std::vector<ObjectPtr> TouchInput::objectsAt(float x, float y) const {
  std::vector<ObjectPtr> out;
  collect(stage_.rootPtr(), x, y, out);
  return out;
}

DisplayObject* TouchInput::focus(int id) const {
  auto it = fingers_.find(id);
  if (it == fingers_.end() || !it->second.hasFocus) return nullptr;
  auto f = it->second.focus.lock();
  return f ? f.get() : nullptr;
}

// Only a weak reference is kept, so focus does not keep an object alive. hasFocus is stored apart
// from it, which lets deliver notice a focused object that has since died.
void TouchInput::setFocus(DisplayObject* object, int id) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) {
    if (!object) return;
    it = fingers_.emplace(id, Finger{}).first;
  }
  if (object) {
    it->second.focus = object->weak_from_this();
    it->second.hasFocus = true;
  } else {
    it->second.focus.reset();
    it->second.hasFocus = false;
  }
}

void TouchInput::began(float x, float y, int id) {
  fingers_[id] = Finger{x, y, {}, false, {}, {}};
  deliver(TouchPhase::Began, x, y, id);
}

void TouchInput::moved(float x, float y, int id) {
  if (!fingers_.count(id)) return;
  deliver(TouchPhase::Moved, x, y, id);
}

void TouchInput::ended(float x, float y, int id) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  // Copied because listeners of the ended phase may clear the records, while the tap test below
  // still needs the start point and the taker.
  Finger finger = it->second;
  deliver(TouchPhase::Ended, x, y, id);
  fingers_.erase(id);
  // A distance of exactly kTapSlop still taps: down at (100, 100) and up at (112, 116) gives 20,
  // while up at (113, 116) is too far.
  if (std::hypot(x - finger.xStart, y - finger.yStart) > kTapSlop) return;
  auto taker = finger.taker.lock();
  // The hit list is built after the ended phase, so it reflects what those listeners changed. A
  // tap needs both the start and the end point inside the object.
  for (auto& o : objectsAt(x, y)) {
    if (o->hasTapListeners() && o->contentBounds().contains(finger.xStart, finger.yStart)) {
      TapEvent tap{x, y, 1, o.get()};
      if (o->dispatchTap(tap)) break;
    }
    if (o == taker) break;
  }
}

// Only a focused object hears of the cancel. No position comes with it, so the event repeats the
// start point.
void TouchInput::cancelled(int id) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  if (auto f = it->second.focus.lock(); f && it->second.hasFocus) {
    TouchEvent ev{TouchPhase::Cancelled, it->second.xStart, it->second.yStart, it->second.xStart, it->second.yStart,
                  id, f.get()};
    f->dispatchTouch(ev);
  }
  fingers_.erase(id);
}

bool TouchInput::Finger::begunOnHas(const DisplayObject* o) const {
  for (auto& w : begunOn)
    if (auto p = w.lock(); p.get() == o) return true;
  return false;
}

void TouchInput::deliver(TouchPhase phase, float x, float y, int id) {
  Finger& finger = fingers_[id];
  TouchEvent ev{phase, x, y, finger.xStart, finger.yStart, id, nullptr};
  if (finger.hasFocus) {
    auto f = finger.focus.lock();
    // A focused object that left the stage loses its focus; the touch then goes where it lands, to
    // the objects it began on.
    if (f && f->onStage() && !f->removed()) {
      ev.target = f.get();
      f->dispatchTouch(ev);
      return;
    }
    finger.hasFocus = false;
    finger.focus.reset();
  }
  for (auto& o : objectsAt(x, y)) {
    if (!o->hasTouchHandlers()) continue;
    // A listener may have ended the finger's record (clearFocus): look it up afresh.
    auto current = fingers_.find(id);
    if (current == fingers_.end()) return;
    // Recorded before dispatch, so an object that lets the touch pass still gets its later phases.
    if (phase == TouchPhase::Began) current->second.begunOn.push_back(o);
    else if (!current->second.begunOnHas(o.get())) continue;
    ev.target = o.get();
    bool handled = o->dispatchTouch(ev);
    // A listener that took focus owns the rest of this touch.
    bool focused = fingers_.count(id) && fingers_[id].hasFocus;
    if (handled || focused) {
      if (phase == TouchPhase::Began && fingers_.count(id)) fingers_[id].taker = o;
      return;
    }
  }
}

}  // namespace eng
