/*
 * Works out a channel's volume and how far its sound has played from stored start times and the
 * `now` each caller passes in; nothing advances by itself. A volume fade belongs to the channel,
 * so it runs on through start, clear and pause, while a fade-in follows the played time and stands
 * still during a pause.
 */
#include "engine/audio/channel_track.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

float clampVolume(float volume) {
  // std::clamp would let NaN through, since its comparisons with NaN are false.
  if (std::isnan(volume)) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f);
}

float ChannelTrack::volume(std::int64_t now) const {
  if (!fade_) return volume_;
  std::int64_t elapsed = now - fade_->startMs;
  if (elapsed >= fade_->ms) return fade_->to;
  // A fade from 1 to 0 over 1000 ms gives 0.75 after 250 ms.
  float t = static_cast<float>(std::max<std::int64_t>(elapsed, 0)) / static_cast<float>(fade_->ms);
  return fade_->from + (fade_->to - fade_->from) * t;
}

void ChannelTrack::setVolume(float volume) {
  fade_.reset();
  volume_ = clampVolume(volume);
}

void ChannelTrack::fadeVolume(float to, int ms, std::int64_t now) {
  // Read before fade_ is replaced, so a new fade starts where a running one stands.
  float from = volume(now);
  if (ms <= 0) return setVolume(to);
  fade_ = VolumeFade{from, clampVolume(to), now, ms};
  // Already the end volume, unread while the fade runs, so settle only has to drop the fade.
  volume_ = fade_->to;
}

void ChannelTrack::settle(std::int64_t now) {
  if (fade_ && now - fade_->startMs >= fade_->ms) fade_.reset();
}

void ChannelTrack::start(const Sound& sound, int loops, int fadeinMs, std::int64_t now) {
  held_ = true;
  durationMs_ = sound.durationMs();
  loops_ = loops < 0 ? -1 : loops;
  fadeinMs_ = std::max(fadeinMs, 0);
  startedMs_ = now;
  pausedAt_.reset();
}

void ChannelTrack::clear() {
  held_ = false;
  pausedAt_.reset();
}

void ChannelTrack::pause(std::int64_t now) {
  if (held_ && !pausedAt_) pausedAt_ = now;
}

void ChannelTrack::resume(std::int64_t now) {
  if (!pausedAt_) return;
  // Started at 1000, paused at 1500 and resumed at 1900, the start becomes 1400 and the played
  // time is still 500.
  startedMs_ += now - *pausedAt_;
  pausedAt_.reset();
}

std::int64_t ChannelTrack::playedMs(std::int64_t now) const { return (pausedAt_ ? *pausedAt_ : now) - startedMs_; }

bool ChannelTrack::activeByClock(std::int64_t now) const {
  if (!held_) return false;
  if (pausedAt_ || loops_ < 0) return true;
  // A 300 ms sound with loops 2 lasts 900 ms.
  std::int64_t length = static_cast<std::int64_t>(durationMs_) * (loops_ + 1);
  return playedMs(now) < length;
}

float ChannelTrack::fadeInGain(std::int64_t now) const {
  if (!held_ || fadeinMs_ <= 0) return 1.0f;
  std::int64_t played = playedMs(now);
  if (played >= fadeinMs_) return 1.0f;
  return static_cast<float>(std::max<std::int64_t>(played, 0)) / static_cast<float>(fadeinMs_);
}

}  // namespace eng
