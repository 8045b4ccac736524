#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/display/display_object.hpp"
#include "engine/input/touch_event.hpp"

namespace eng {

class Stage;

// Delivers fingers to display objects. A touch goes to the front-most object under it that listens;
// a listener that returns true stops it there, otherwise it passes to the next one below. An object
// holding focus receives every later phase of that finger wherever it moves. Without focus, the later
// phases reach only objects that the touch began on: a finger dragged onto a button from elsewhere
// never presses it.
class TouchInput {
 public:
  explicit TouchInput(Stage& stage) : stage_(stage) {}

  void began(float x, float y, int id = 0);
  void moved(float x, float y, int id = 0);
  void ended(float x, float y, int id = 0);
  void cancelled(int id = 0);

  void setFocus(DisplayObject* object, int id = 0);
  void releaseFocus(int id = 0) { setFocus(nullptr, id); }
  void clearFocus() { fingers_.clear(); }
  DisplayObject* focus(int id = 0) const;
  bool active(int id = 0) const { return fingers_.count(id) != 0; }

  // Listening objects under a point, front-most first.
  std::vector<ObjectPtr> objectsAt(float x, float y) const;

  // A finger that moves less than this between down and up is a tap.
  static constexpr float kTapSlop = 20;

 private:
  struct Finger {
    float xStart = 0, yStart = 0;
    std::weak_ptr<DisplayObject> focus;
    bool hasFocus = false;
    // The object that took the touch as it began; taps reach nothing behind it.
    std::weak_ptr<DisplayObject> taker;
    // Every object the touch's first phase was delivered to.
    std::vector<std::weak_ptr<DisplayObject>> begunOn;
    bool begunOnHas(const DisplayObject* o) const;
  };
  void deliver(TouchPhase phase, float x, float y, int id);
  Stage& stage_;
  std::map<int, Finger> fingers_;
};

}  // namespace eng
