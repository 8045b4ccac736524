#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/channel_track.hpp"
#include "engine/audio/sound.hpp"

struct Mix_Chunk;

namespace eng {

class App;
class SoundStream;

// Sounds and channels over SDL_mixer. Channels are numbered 1..kChannels. When no device opens (or
// another App in the process holds it, or the App asks for no audio) the same calls answer from the
// App's own bookkeeping on its frame clock: channels "play" for the sound's length, pause, stop and
// keep their volumes, so game logic behaves the same, only nothing is heard.
//
// With a device, whether a channel plays is the device's answer, in real time; silent, it is the
// frame clock's. Fades (of a play, or of a channel's volume) always run on the frame clock.
class Audio {
 public:
  static constexpr int kChannels = 32;

  explicit Audio(App& app);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // True when nothing is heard: the channels are only tracked.
  bool silent() const { return !device_; }

  // With a device, sounds at least this long (music loops) are read from their files as they play
  // instead of decoded whole; every call below treats them alike.
  int streamFromMs = 5000;

  // Loads a game-relative path ("assets/sounds/x.mp3"); loads of one path share one handle. A sound
  // that cannot be found or read logs one error and gives a handle that plays nothing.
  Sound loadSound(const std::string& path);

  // Channels 1..count are never picked automatically. Returns the count now reserved.
  int reserveChannels(int count);
  int reservedChannels() const { return reserved_; }

  // Plays on options.channel (replacing what it held) or, with channel 0, on the lowest free channel
  // above the reserved ones. Returns the channel used, or 0 when nothing played: an empty handle, a
  // channel out of range, or no free channel.
  int play(const Sound& sound, const PlayOptions& options = {});

  // Per channel; a channel out of range is ignored.
  void stop(int channel);
  void pause(int channel);
  void resume(int channel);
  void stopAll();
  void pauseAll();
  void resumeAll();

  bool isChannelActive(int channel) const;   // playing or paused
  bool isChannelPlaying(int channel) const;  // playing and not paused
  bool isChannelPaused(int channel) const;

  // The overall (master) volume, read from the device at start; 1 when silent.
  float getVolume() const { return master_; }
  void setVolume(float volume);
  // A channel's own volume, 0..1 (1 until set); a running fade gives its current value.
  float getVolume(int channel) const;
  void setVolume(float volume, int channel);
  // Moves a channel's volume to `volume` over ms; the sound on it keeps playing.
  void fade(int channel, float volume, int ms);

  // What the listener hears on a channel now: its volume, times the master volume, times the play's
  // fade-in. Silent Apps report the same value they would send to a device.
  float audibleVolume(int channel) const;

 private:
  static bool inRange(int channel) { return channel >= 1 && channel <= kChannels; }
  ChannelTrack& track(int channel) { return channels_[channel - 1]; }
  const ChannelTrack& track(int channel) const { return channels_[channel - 1]; }
  std::int64_t now() const;
  int firstFreeChannel() const;
  void pushVolume(int channel);  // sends the audible volume to the device when it changed
  void onFrame();
  // Decodes a sound's samples for the device if not yet done; false when it plays nothing.
  bool decode(SoundData& data);
  int playStreamed(const SoundData& data, int channel, int loops);
  bool streamOver(int channel) const;  // a stream whose last pass is out, its channel not yet stopped
  static constexpr std::int64_t kFirstFramesUndisturbed = 2;

  App& app_;
  bool device_ = false;
  std::map<std::string, std::shared_ptr<SoundData>> sounds_;
  std::vector<std::shared_ptr<SoundData>> undecoded_;  // loaded, not decoded yet, in load order
  std::array<ChannelTrack, kChannels> channels_{};
  std::array<int, kChannels> sentVolume_{};  // last volume handed to the mixer, -1 for unknown
  std::array<SoundStream*, kChannels> streams_{};  // the stream feeding each channel (the mixer owns it)
  Mix_Chunk* carrier_ = nullptr;                  // the silence a stream's channel plays
  int reserved_ = 0;
  float master_ = 1.0f;
};

}  // namespace eng
