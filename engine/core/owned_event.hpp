#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/app.hpp"
#include "engine/core/owner.hpp"

namespace eng {

// A module's event that a scene (or a game, a prompt) listens to on behalf of an owner, as it
// schedules timers: when the owner is cancelled (a scene's visit at its exit, the scene itself when
// it goes) the listener is gone, so nobody clears it by hand.
//
// One listener at a time: the newest takes the event over, and the one it replaced does not get it
// back when the newer goes; the owner of a replaced listener going leaves the newer one alone.
template <class... Args>
class OwnedEvent {
 public:
  using Listener = std::function<void(Args...)>;

  explicit OwnedEvent(App& app) : app_(&app) {}

  void listen(Owner owner, Listener fn) {
    if (!fn) {
      listener_.reset();
      return;
    }
    listener_ = std::make_shared<Entry>(Entry{app_->ownerLife(owner), std::move(fn)});
  }

  // The module's own reset (a match ended, a service gone): nobody hears the event until someone
  // listens again.
  void clear() { listener_.reset(); }

  // True while a listener's owner has not been cancelled since it listened.
  explicit operator bool() const { return listener_ && listener_->life.live(); }

  // Tells the listener, if there is a live one. It may listen anew, or its owner go, meanwhile.
  void operator()(Args... args) const {
    if (!*this) return;
    std::shared_ptr<Entry> held = listener_;
    held->fn(std::forward<Args>(args)...);
  }

 private:
  struct Entry {
    OwnerLife life;
    Listener fn;
  };
  App* app_;
  std::shared_ptr<Entry> listener_;
};

// Runs fn with the answer only while the owner has not been cancelled since the call was made: a
// late answer to a scene that has gone, or to a visit that has ended, is dropped.
template <class Fn>
auto whileOwned(App& app, Owner owner, Fn fn) {
  return [life = app.ownerLife(owner), fn = std::move(fn)](auto&&... args) mutable {
    if (life.live()) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace eng
