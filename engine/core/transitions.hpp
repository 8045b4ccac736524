#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"

namespace eng {

class DisplayObject;
using TransitionId = std::uint64_t;

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutExpo, OutBack };
float ease(Easing e, float t);
Easing easingNamed(const std::string& name);  // "linear", "inQuad", "outExpo", ...

// What a transition changes. Unset fields stay as they are.
struct Tween {
  std::optional<float> x, y, alpha, xScale, yScale, rotation, width, height;
  std::int64_t time = 500;   // ms
  std::int64_t delay = 0;    // ms
  Easing easing = Easing::Linear;
  // Moves by the given amounts instead of to them.
  bool delta = false;
  std::function<void(DisplayObject&)> onComplete;
};

// Tweens of display objects on the frame clock. A transition holds its object weakly: removing the
// object stops it without calling its completion.
class Transitions {
 public:
  TransitionId to(Owner owner, const std::shared_ptr<DisplayObject>& target, Tween tween);
  // Alpha out and back in, one cycle per periodMs, until cancelled.
  TransitionId blink(Owner owner, const std::shared_ptr<DisplayObject>& target, std::int64_t periodMs);

  void cancel(TransitionId id);
  void cancelOwner(Owner owner);
  void cancelTarget(const DisplayObject* target);
  void pause(TransitionId id);
  void resume(TransitionId id);
  bool running(TransitionId id) const;
  std::size_t active() const { return items_.size(); }

  void update(std::int64_t nowMs);
  void setNow(std::int64_t nowMs) { now_ = nowMs; }

 private:
  struct Item {
    TransitionId id;
    Owner owner;
    std::weak_ptr<DisplayObject> target;
    const DisplayObject* raw;
    Tween tween;
    std::int64_t start;  // when the tween begins moving (delay included)
    bool begun = false;
    bool blink = false;
    bool paused = false;
    std::int64_t pausedAt = 0;
    struct Span {
      float from = 0, to = 0;
      bool used = false;
    } x, y, alpha, xScale, yScale, rotation, width, height;
  };
  void begin(Item& item, DisplayObject& obj);
  void apply(Item& item, DisplayObject& obj, float t);

  std::vector<Item> items_;
  TransitionId nextId_ = 1;
  std::int64_t now_ = 0;
};

}  // namespace eng
