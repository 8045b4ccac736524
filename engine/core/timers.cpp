/*
 * Keeps each timer's record in timers_ and the order of firing in queue_, keyed by deadline and
 * then scheduling order. A paused timer stays in timers_ but has no queue entry, and every change
 * of deadline must replace the entry under its old key. All times are measured from now_, which
 * moves only through fireDue and setNow.
 */
#include "engine/core/timers.hpp"

#include <vector>

namespace eng {

TimerId Timers::performWithDelay(Owner owner, std::int64_t delayMs, std::function<void(const TimerEvent&)> fn,
                                 int count) {
  // Nothing fires within the call that scheduled it: a zero delay means the next frame.
  if (delayMs < 1) delayMs = 1;
  TimerId id = nextId_++;
  Timer t{owner, delayMs, now_ + delayMs, 0, count <= 0 ? kForever : count, 0, false, nextOrder_++, std::move(fn)};
  queue_.emplace(Key{t.deadline, t.order}, id);
  timers_.emplace(id, std::move(t));
  return id;
}

TimerId Timers::performWithDelay(Owner owner, std::int64_t delayMs, std::function<void()> fn, int count) {
  return performWithDelay(owner, delayMs, [f = std::move(fn)](const TimerEvent&) { f(); }, count);
}

void Timers::cancel(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  if (!it->second.isPaused) queue_.erase(Key{it->second.deadline, it->second.order});
  timers_.erase(it);
}

std::int64_t Timers::pause(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return -1;
  Timer& t = it->second;
  if (t.isPaused) return t.remaining;
  queue_.erase(Key{t.deadline, t.order});
  // A timer paused when already due keeps 0 ms, so it is due at once when resumed.
  t.remaining = t.deadline > now_ ? t.deadline - now_ : 0;
  t.isPaused = true;
  return t.remaining;
}

std::int64_t Timers::resume(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return -1;
  Timer& t = it->second;
  if (!t.isPaused) return t.deadline - now_;
  t.isPaused = false;
  t.deadline = now_ + t.remaining;
  // A fresh order puts the resumed timer behind those already queued for the same deadline.
  t.order = nextOrder_++;
  queue_.emplace(Key{t.deadline, t.order}, id);
  return t.remaining;
}

bool Timers::paused(TimerId id) const {
  auto it = timers_.find(id);
  return it != timers_.end() && it->second.isPaused;
}

void Timers::cancelOwner(Owner owner) {
  // Ids are gathered first because cancel erases from timers_, which would invalidate the iterator
  // of this loop.
  std::vector<TimerId> doomed;
  for (auto& [id, t] : timers_)
    if (t.owner == owner) doomed.push_back(id);
  for (TimerId id : doomed) cancel(id);
}

std::size_t Timers::pendingFor(Owner owner) const {
  std::size_t n = 0;
  for (auto& [id, t] : timers_) n += t.owner == owner;
  return n;
}

void Timers::fireDue(std::int64_t nowMs) {
  now_ = nowMs;
  // The front is read anew each turn, as the callback just run may have changed the queue.
  while (!queue_.empty()) {
    auto first = queue_.begin();
    if (first->first.first > nowMs) break;
    TimerId id = first->second;
    queue_.erase(first);
    Timer& t = timers_.at(id);
    ++t.fired;
    TimerEvent ev{id, t.fired};
    bool last = t.count != kForever && t.fired >= t.count;
    // The callback may cancel or schedule anything, so take what we need before calling it.
    std::function<void(const TimerEvent&)> fn = last ? std::move(t.fn) : t.fn;
    // The last firing removes its timer before the callback, which therefore sees exists(id) as
    // false.
    if (last) {
      timers_.erase(id);
    } else {
      // A repeat is due a full delay after the moment it was meant to fire, so repeats do not drift.
      t.deadline += t.delay;
      // Keeps a late timer to one firing per call: with a 10 ms delay, a deadline of 100 and now
      // at 133, the next would be 110 and becomes 134.
      if (t.deadline <= nowMs) t.deadline = nowMs + 1;
      t.order = nextOrder_++;
      queue_.emplace(Key{t.deadline, t.order}, id);
    }
    fn(ev);
  }
}

}  // namespace eng
