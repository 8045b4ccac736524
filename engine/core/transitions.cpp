/*
 * Moves properties of display objects from their current values to target values over time. to()
 * queues an item, and update() waits out its delay, captures the starting values once, then
 * applies the eased progress on each call until the time is up. Blinking items share the queue but
 * loop without end. Items are found by id rather than by position, because callbacks may reshape
 * items_ in the middle of an update.
 */
#include "engine/core/transitions.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/display_object.hpp"

namespace eng {

float ease(Easing e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
    case Easing::Linear: return t;
    case Easing::InQuad: return t * t;
    case Easing::OutQuad: return t * (2 - t);
    case Easing::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    // The end is pinned because the power alone gives about 0.001 at t = 0, which would show as a
    // small jump.
    case Easing::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Easing::OutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Easing::InOutExpo:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Easing::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      // Overshoots before settling: t = 0.5 gives about 1.09, so a move from 0 to 100 passes
      // through 109.
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
  }
  return t;
}

Easing easingNamed(const std::string& n) {
  if (n == "inQuad") return Easing::InQuad;
  if (n == "outQuad") return Easing::OutQuad;
  if (n == "inOutQuad") return Easing::InOutQuad;
  if (n == "inExpo") return Easing::InExpo;
  if (n == "outExpo") return Easing::OutExpo;
  if (n == "inOutExpo") return Easing::InOutExpo;
  if (n == "outBack") return Easing::OutBack;
  // Any unrecognised name, like "linear" itself, ends up here.
  return Easing::Linear;
}

TransitionId Transitions::to(Owner owner, const std::shared_ptr<DisplayObject>& target, Tween tween) {
  // Real ids start at 1, so 0 tells the caller that nothing was started.
  if (!target) return 0;
  Item item;
  item.id = nextId_++;
  item.owner = owner;
  item.target = target;
  // Kept only for comparing addresses in cancelTarget; the object is reached through the weak
  // pointer.
  item.raw = target.get();
  item.start = now_ + std::max<std::int64_t>(0, tween.delay);
  item.tween = std::move(tween);
  items_.push_back(std::move(item));
  return items_.back().id;
}

TransitionId Transitions::blink(Owner owner, const std::shared_ptr<DisplayObject>& target, std::int64_t periodMs) {
  Tween t;
  t.time = std::max<std::int64_t>(1, periodMs);
  TransitionId id = to(owner, target, std::move(t));
  // to() has just appended the item, so it is the last one; with a null target nothing was added
  // and back() would be another item or none.
  if (id) items_.back().blink = true;
  return id;
}

void Transitions::cancel(TransitionId id) {
  std::erase_if(items_, [&](const Item& i) { return i.id == id; });
}
void Transitions::cancelOwner(Owner owner) {
  std::erase_if(items_, [&](const Item& i) { return i.owner == owner; });
}
void Transitions::cancelTarget(const DisplayObject* target) {
  std::erase_if(items_, [&](const Item& i) { return i.raw == target; });
}

void Transitions::pause(TransitionId id) {
  for (auto& i : items_)
    if (i.id == id && !i.paused) i.paused = true, i.pausedAt = now_;
}
void Transitions::resume(TransitionId id) {
  // Shifting the start by the length of the pause keeps the progress: started at 1000, paused at
  // 1200 and resumed at 1500, it starts from 1300 and is again 200 ms in. A pause during the delay
  // prolongs the delay likewise.
  for (auto& i : items_)
    if (i.id == id && i.paused) i.paused = false, i.start += now_ - i.pausedAt;
}

// Also true while the transition is paused or still waiting out its delay.
bool Transitions::running(TransitionId id) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& i) { return i.id == id; });
}

// Runs at the first update after the delay, so the starting values are those the object has then,
// not when to() was called. From x = 100, a tween of x = 20 ends at 120 with delta and at 20
// without.
void Transitions::begin(Item& item, DisplayObject& o) {
  const Tween& t = item.tween;
  auto span = [&](Item::Span& s, const std::optional<float>& v, float current) {
    if (!v) return;
    s.used = true;
    s.from = current;
    s.to = t.delta ? current + *v : *v;
  };
  span(item.x, t.x, o.x);
  span(item.y, t.y, o.y);
  span(item.alpha, t.alpha, o.alpha);
  span(item.xScale, t.xScale, o.xScale);
  span(item.yScale, t.yScale, o.yScale);
  span(item.rotation, t.rotation, o.rotation);
  span(item.width, t.width, o.width());
  span(item.height, t.height, o.height());
  item.begun = true;
}

void Transitions::apply(Item& item, DisplayObject& o, float t) {
  auto lerp = [&](const Item::Span& s) { return s.from + (s.to - s.from) * t; };
  if (item.blink) {
    // Out for the first half, back in for the second.
    float phase = t < 0.5f ? 1 - 2 * t : 2 * t - 1;
    o.alpha = phase;
    return;
  }
  if (item.x.used) o.x = lerp(item.x);
  if (item.y.used) o.y = lerp(item.y);
  // Clamped because an overshooting easing can carry the value outside 0 to 1.
  if (item.alpha.used) o.alpha = std::clamp(lerp(item.alpha), 0.0f, 1.0f);
  if (item.xScale.used) o.xScale = lerp(item.xScale);
  if (item.yScale.used) o.yScale = lerp(item.yScale);
  if (item.rotation.used) o.rotation = lerp(item.rotation);
  if (item.width.used) o.setWidth(lerp(item.width));
  if (item.height.used) o.setHeight(lerp(item.height));
}

void Transitions::update(std::int64_t nowMs) {
  now_ = nowMs;
  // Work on ids: completions may start or cancel transitions.
  std::vector<TransitionId> ids;
  ids.reserve(items_.size());
  // Transitions started by a completion are not in this list, so they first move at the next
  // update.
  for (auto& i : items_) ids.push_back(i.id);
  for (TransitionId id : ids) {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.id == id; });
    if (it == items_.end() || it->paused || nowMs < it->start) continue;
    // The shared pointer held here keeps the object alive through its completion callback.
    auto obj = it->target.lock();
    if (!obj || obj->removed()) {
      items_.erase(it);
      continue;
    }
    if (!it->begun) begin(*it, *obj);
    // At least 1 ms, as the time is a divisor below; a tween of zero time finishes within 1 ms of
    // its start.
    std::int64_t time = std::max<std::int64_t>(1, it->tween.time);
    std::int64_t elapsed = nowMs - it->start;
    if (it->blink) {
      // With a period of 1000, 1250 ms in gives 0.25 and so an alpha of 0.5.
      apply(*it, *obj, static_cast<float>(elapsed % time) / static_cast<float>(time));
      continue;
    }
    float t = std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(time));
    apply(*it, *obj, ease(it->tween.easing, t));
    if (t >= 1) {
      // The callback is moved out and the item erased before the call, since the callback may
      // change items_ and leave the iterator invalid.
      auto done = std::move(it->tween.onComplete);
      items_.erase(it);
      if (done) done(*obj);
    }
  }
}

}  // namespace eng
