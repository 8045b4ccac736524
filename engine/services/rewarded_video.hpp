#pragma once
#include <functional>
#include <string>

namespace eng {

// What the rewarded-video network tells its listener.
struct VideoAdEvent {
  enum class Phase {
    Cached,   // an ad is cached and ready to play
    Started,  // the ad covers the screen
    Ended,    // the view is over: completedView and secondsWatched say how it went
    Failed,   // no ad could be had (isError is set)
  };
  Phase phase = Phase::Cached;
  bool isError = false;
  std::string error;
  bool completedView = false;
  double secondsWatched = 0;
};
const char* videoPhaseName(VideoAdEvent::Phase phase);

// The rewarded-video ad network. One listener at a time, the last one given at init; events reach
// it on the frame thread.
class RewardedVideo {
 public:
  using Listener = std::function<void(const VideoAdEvent&)>;
  virtual ~RewardedVideo() = default;
  // Starts the network for the app id (again, when asked again) and fetches an ad.
  virtual void init(const std::string& appId, Listener listener) = 0;
  // Plays the cached ad; with none cached yet it does nothing (the Cached event says when to ask).
  // The device's back key may close the ad.
  virtual void show() = 0;
  virtual bool isShowing() const = 0;
};

}  // namespace eng
