#pragma once
#include <cstdint>
#include <optional>

#include "engine/audio/sound.hpp"

namespace eng {

// The bookkeeping of one audio channel on the App's frame clock: its volume and any fade of it, and
// the sound it holds with where that sound stands. With a device this drives the mixer's volume;
// without one it is the whole answer to what plays.
class ChannelTrack {
 public:
  // The channel's own volume at `now`, a running fade included.
  float volume(std::int64_t now) const;
  void setVolume(float volume);  // ends a running fade
  void fadeVolume(float to, int ms, std::int64_t now);
  // Drops a fade that has run out, keeping its end volume.
  void settle(std::int64_t now);

  void start(const Sound& sound, int loops, int fadeinMs, std::int64_t now);
  void clear();  // the channel holds nothing
  void pause(std::int64_t now);
  void resume(std::int64_t now);

  bool holdsSound() const { return held_; }
  bool paused() const { return pausedAt_.has_value(); }
  // Whether the held sound is still sounding or paused, judged by its length on the frame clock.
  bool activeByClock(std::int64_t now) const;
  // 0..1: where the play's fade-in stands; 1 without one.
  float fadeInGain(std::int64_t now) const;

 private:
  std::int64_t playedMs(std::int64_t now) const;

  struct VolumeFade {
    float from, to;
    std::int64_t startMs;
    int ms;
  };
  float volume_ = 1.0f;
  std::optional<VolumeFade> fade_;

  bool held_ = false;
  int durationMs_ = 0;
  int loops_ = 0;
  int fadeinMs_ = 0;
  std::int64_t startedMs_ = 0;  // moved forward by every pause, so played time leaves pauses out
  std::optional<std::int64_t> pausedAt_;
};

// Volumes are 0..1; anything else (NaN included) is brought into range.
float clampVolume(float volume);

}  // namespace eng
