#pragma once
#include <cstdint>

namespace eng {

// The engine's time: whole frames of 1/30 s, expressed in milliseconds since the App started.
// Nothing moves unless the clock is stepped.
class FrameClock {
 public:
  static constexpr int kFramesPerSecond = 30;

  std::int64_t frame() const { return frame_; }
  // Milliseconds since start, derived from the frame count so that it never drifts.
  std::int64_t nowMs() const { return frame_ * 1000 / kFramesPerSecond; }
  std::int64_t advance() { return ++frame_; }

 private:
  std::int64_t frame_ = 0;
};

}  // namespace eng
