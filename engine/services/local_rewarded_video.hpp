#pragma once
#include <memory>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/services/rewarded_video.hpp"

namespace eng {

class App;
class VideoAdView;

// The rewarded video of this machine: a short in-engine animation with the time left and a close
// control (VideoAdView). Watched to the end it reports a completed view of its whole length;
// closed early, an uncompleted view of the seconds watched. Requests answer at the next step.
class LocalRewardedVideo : public RewardedVideo {
 public:
  struct Behaviour {
    bool noFill = false;           // nothing to fetch: init answers Failed
    double lengthSeconds = 15;     // how long the video runs
    std::int64_t fetchDelayMs = 0;  // from init to Cached
  };

  explicit LocalRewardedVideo(App& app);
  ~LocalRewardedVideo() override;

  void init(const std::string& appId, Listener listener) override;
  void show() override;
  bool isShowing() const override { return view_ != nullptr; }

  Behaviour behaviour;
  const std::string& appId() const { return appId_; }
  int startedCount() const { return started_; }
  VideoAdView* adView() { return view_.get(); }
  // The player's close control; false when it is not there to press.
  bool pressClose();

 private:
  void emit(const VideoAdEvent& event);
  void emitLater(VideoAdEvent event, std::int64_t delayMs = 0);
  void endView(bool completed, double seconds);

  App& app_;
  Owner owner_;
  std::string appId_;
  Listener listener_;
  bool cached_ = false;
  int fetches_ = 0;  // a later init makes an earlier fetch's answer stale
  int started_ = 0;
  std::unique_ptr<VideoAdView> view_;
};

}  // namespace eng
