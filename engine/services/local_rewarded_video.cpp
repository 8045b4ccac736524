/*
 * Plays a fetched ad once and reports its progress to the listener given at init. Control runs
 * from init through the fetch timer to show, then from the view's callback through endView. Events
 * leave by way of timers under owner_, so the listener is told after the call that caused the
 * event. show uses up the cached ad, so the next one needs another init.
 */
#include "engine/services/local_rewarded_video.hpp"

#include "engine/core/app.hpp"
#include "engine/services/video_ad_view.hpp"

namespace eng {

const char* videoPhaseName(VideoAdEvent::Phase phase) {
  switch (phase) {
    case VideoAdEvent::Phase::Cached: return "cached";
    case VideoAdEvent::Phase::Started: return "started";
    case VideoAdEvent::Phase::Ended: return "ended";
    case VideoAdEvent::Phase::Failed: return "failed";
  }
  return "?";
}

LocalRewardedVideo::LocalRewardedVideo(App& app) : app_(app), owner_(app.newOwner()) {}

LocalRewardedVideo::~LocalRewardedVideo() {
  // Pending timers capture this, so they are cancelled before the members they use go away.
  app_.cancelOwner(owner_);
  view_.reset();
}

void LocalRewardedVideo::init(const std::string& appId, Listener listener) {
  appId_ = appId;
  listener_ = std::move(listener);
  // Two inits before the first timer fires take numbers 1 and 2. Timer 1 then finds fetches_ at 2
  // and returns, so Cached is told once.
  const int fetch = ++fetches_;
  if (behaviour.noFill) {
    VideoAdEvent failed;
    failed.phase = VideoAdEvent::Phase::Failed, failed.isError = true, failed.error = "no video to fetch";
    return emitLater(failed);
  }
  // A default event has phase Cached, so an ad not yet played is announced again without a new
  // fetch.
  if (cached_) return emitLater({});
  app_.timers().performWithDelay(owner_, behaviour.fetchDelayMs, [this, fetch] {
    if (fetch != fetches_ || cached_) return;
    cached_ = true;
    emit({});
  });
}

void LocalRewardedVideo::show() {
  if (view_ || !cached_) {
    app_.log().info(view_ ? "video: an ad is already playing" : "video: no ad cached yet");
    return;
  }
  cached_ = false;
  ++started_;
  view_ = std::make_unique<VideoAdView>(app_, behaviour.lengthSeconds,
                                        [this](bool completed, double seconds) { endView(completed, seconds); });
  VideoAdEvent started;
  started.phase = VideoAdEvent::Phase::Started;
  emitLater(started);
}

void LocalRewardedVideo::endView(bool completed, double seconds) {
  // The view goes at the next step, so that the closing tap ends on the ad and not on the game.
  app_.timers().performWithDelay(owner_, 0, [this, completed, seconds] {
    view_.reset();
    VideoAdEvent ended;
    ended.phase = VideoAdEvent::Phase::Ended, ended.completedView = completed, ended.secondsWatched = seconds;
    emit(ended);
  });
}

bool LocalRewardedVideo::pressClose() {
  if (!view_) return false;
  view_->stop();
  return true;
}

void LocalRewardedVideo::emit(const VideoAdEvent& event) {
  Listener call = listener_;  // the listener may replace itself while it is told
  if (call) call(event);
}

void LocalRewardedVideo::emitLater(VideoAdEvent event, std::int64_t delayMs) {
  app_.timers().performWithDelay(owner_, delayMs, [this, event] { emit(event); });
}

}  // namespace eng
