#pragma once
#include <chrono>
#include <cstdint>
#include <functional>

namespace eng {

class App;

// Plays an App in real time through its window. The game moves on the frame clock, 30 steps a
// second whatever the drawing does; drawing follows what the player sees: a frame is drawn only when
// the stage changed (an idle screen costs next to nothing), at most at the display's rate, and right
// after the input that changed it, so a dragged piece follows the pointer on every drawn frame. A slow
// pass catches up a bounded number of steps and then lets the rest go, rather than slowing the clock.
class RunLoop {
 public:
  static constexpr int kMaxCatchUpSteps = 4;

  struct Stats {
    std::uint64_t steps = 0;         // frame-clock steps taken
    std::uint64_t draws = 0;         // frames drawn and presented
    std::uint64_t droppedSteps = 0;  // steps let go after a slow pass
  };

  explicit RunLoop(App& app);

  // Runs until the App asks to quit or `keepGoing` (when given) says no; it is asked once a pass.
  void run(const std::function<bool()>& keepGoing = {});
  // One pass: window events, the steps now due, a frame if the stage changed. Returns how long the
  // loop may wait for the next event before a step or a frame is due.
  std::chrono::milliseconds pass();

  const Stats& stats() const { return stats_; }
  // Called after each presented frame (benchmarks time input to picture with it).
  std::function<void()> onPresented;

 private:
  using Clock = std::chrono::steady_clock;
  using StepLength = std::chrono::duration<std::int64_t, std::ratio<1, 30>>;
  bool drawIfChanged(Clock::time_point now);

  App& app_;
  Stats stats_;
  Clock::time_point base_;     // the time of step 0 of the current run of steps
  std::int64_t stepsSinceBase_ = 0;
  Clock::time_point lastDraw_;
  Clock::duration minFrame_;
  std::uint64_t drawnSignature_ = 0;
  bool drawnOnce_ = false;
  bool pending_ = false;  // the stage changed but the display's rate held the frame back
};

}  // namespace eng
