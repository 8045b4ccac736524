#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

#include "engine/core/owner.hpp"

namespace eng {

using TimerId = std::uint64_t;

struct TimerEvent {
  TimerId source = 0;
  int count = 0;  // 1 for the first firing
};

// Delayed and repeating calls on the frame clock. Equal deadlines fire in the order they were
// scheduled. Scheduling, cancelling, pausing from inside a callback is safe.
class Timers {
 public:
  static constexpr int kForever = 0;  // a count of 0 (or below) repeats until cancelled

  TimerId performWithDelay(Owner owner, std::int64_t delayMs, std::function<void(const TimerEvent&)> fn,
                           int count = 1);
  TimerId performWithDelay(Owner owner, std::int64_t delayMs, std::function<void()> fn, int count = 1);

  void cancel(TimerId id);
  // Pausing keeps the time that remains; resume schedules it from the present moment.
  // Both return the milliseconds that remain, or -1 for an unknown timer.
  std::int64_t pause(TimerId id);
  std::int64_t resume(TimerId id);
  void cancelOwner(Owner owner);

  bool exists(TimerId id) const { return timers_.count(id) != 0; }
  bool paused(TimerId id) const;
  std::size_t pending() const { return timers_.size(); }
  std::size_t pendingFor(Owner owner) const;

  // Fires every timer due at or before nowMs.
  void fireDue(std::int64_t nowMs);
  void setNow(std::int64_t nowMs) { now_ = nowMs; }

 private:
  struct Timer {
    Owner owner;
    std::int64_t delay;
    std::int64_t deadline;
    std::int64_t remaining;  // while paused
    int count;               // total firings, kForever for endless
    int fired = 0;
    bool isPaused = false;
    std::uint64_t order;  // scheduling order, breaks ties
    std::function<void(const TimerEvent&)> fn;
  };
  using Key = std::pair<std::int64_t, std::uint64_t>;  // deadline, order

  std::unordered_map<TimerId, Timer> timers_;
  std::map<Key, TimerId> queue_;
  TimerId nextId_ = 1;
  std::uint64_t nextOrder_ = 1;
  std::int64_t now_ = 0;
};

}  // namespace eng
