#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/display/display_object.hpp"
#include "engine/services/system_screen.hpp"

namespace eng {

class App;
class Button;
class Text;

// The local network's video: circles drifting over a night sky for its length, the seconds left
// in a corner and an "X" to stop early (the device's back key stops it too). It reports the end,
// completed or not, with the seconds watched; it never closes itself otherwise.
class VideoAdView {
 public:
  static constexpr std::int64_t kTickMs = 100;
  using Ended = std::function<void(bool completed, double secondsWatched)>;

  VideoAdView(App& app, double lengthSeconds, Ended onEnded);
  ~VideoAdView();
  VideoAdView(const VideoAdView&) = delete;
  VideoAdView& operator=(const VideoAdView&) = delete;

  double secondsWatched() const { return static_cast<double>(elapsedMs_) / 1000.0; }
  Text* remainingText() const { return remaining_.get(); }
  Group& view() { return screen_.view(); }
  // Stops the video where it stands (the close control, the back key).
  void stop();

 private:
  void tick();

  App& app_;
  std::uint64_t owner_;
  double lengthSeconds_;
  std::int64_t elapsedMs_ = 0;
  Ended onEnded_;
  SystemScreen screen_;
  std::shared_ptr<Group> scene_;
  std::shared_ptr<Text> remaining_;
  std::shared_ptr<Button> close_;
  std::shared_ptr<Rect> progress_;
  bool ended_ = false;
};

}  // namespace eng
