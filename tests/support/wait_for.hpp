#pragma once
// Waiting on something outside the game's clock (the match server, the network threads): one frame
// of every device at a time until the condition holds, bounded by wall time, never by a count of
// rounds, which a loaded machine can run through before a message arrives.
#include <chrono>
#include <functional>
#include <initializer_list>
#include <thread>

namespace testing_support {

template <class Device, class Frame>
bool waitFor(std::initializer_list<Device*> devices, Frame frame, const std::function<bool()>& done,
             std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    for (Device* d : devices) frame(*d);
    std::this_thread::yield();  // the network threads' turn
  }
  return true;
}

}  // namespace testing_support
