/*
 * Plays sounds on numbered channels, keeping one ChannelTrack per channel as the record of what it
 * holds and how loud it is, and mirroring that record to SDL_mixer when this Audio was granted the
 * device. A play empties the channel, starts its track, sends the volume and then starts either a
 * decoded chunk or a stream read from the file. Whether a channel is active is asked of the mixer
 * with a device and of the track without one. Once a frame, onFrame retires finished streams,
 * drops fades that have run out and sends the volumes that changed.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/mixer_device.hpp"
#include "engine/audio/mixer_library.hpp"
#include "engine/audio/sound_file.hpp"
#include "engine/audio/sound_stream.hpp"
#include "engine/core/app.hpp"

namespace eng {

namespace {
// The mixer counts from 0: channel 1 here is its channel 0, channel 32 its channel 31.
int mixerChannel(int channel) { return channel - 1; }
}  // namespace

Audio::Audio(App& app) : app_(app) {
  // No computed level is -1, so the first pushVolume of each channel reaches the mixer.
  sentVolume_.fill(-1);
  if (!app_.config().audio) return;
  std::string why;
  switch (mixer::acquire(this, kChannels, why)) {
    case mixer::Lease::Granted:
      device_ = true;
      // An argument of -1 only queries the master volume; a device answer of 64 out of 128 becomes
      // 0.5.
      master_ = static_cast<float>(mixerLibrary().MasterVolume(-1)) / MIX_MAX_VOLUME;
      for (int c = 1; c <= kChannels; ++c) pushVolume(c);
      // Fades move with the frame clock, so the device's volumes follow it frame by frame.
      app_.addFrameListener(app_.newOwner(), [this] { onFrame(); });
      break;
    case mixer::Lease::InUse:
      app_.log().info("audio: the sound device belongs to another App in this process; this one runs silent");
      break;
    case mixer::Lease::NoDevice:
      app_.log().info("audio: no sound device (" + why + "); the game runs silent");
      break;
  }
}

Audio::~Audio() {
  if (!device_) return;
  // Channels are halted before any chunk is freed, because the mixer reads a chunk's samples while
  // it plays.
  mixerLibrary().HaltChannel(-1);  // frees the streams too
  if (carrier_) mixerLibrary().FreeChunk(carrier_);
  for (auto& [path, data] : sounds_) {
    if (data->chunk) mixerLibrary().FreeChunk(data->chunk);
    // Sound handles share this data and may outlive the Audio, so they must not keep a pointer to
    // freed samples.
    data->chunk = nullptr;
  }
  mixer::release(this);
}

std::int64_t Audio::now() const { return app_.clock().nowMs(); }

// The carrier under a stream loops without end, so the mixer alone would report the channel as
// playing forever; the stream has to be asked.
bool Audio::streamOver(int channel) const {
  const SoundStream* s = streams_[channel - 1];
  return s && s->finished();
}

Sound Audio::loadSound(const std::string& path) {
  if (auto it = sounds_.find(path); it != sounds_.end()) return Sound(it->second);
  auto data = std::make_shared<SoundData>();
  data->owner = this;
  data->path = path;
  auto candidates = soundFileCandidates(app_.assetPath(path));
  bool found = false;
  std::string lastError;
  // The first candidate that exists and can be measured wins; an unreadable one only leaves its
  // error behind and the search goes on.
  for (auto& file : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    found = true;
    // Only measured here: the samples are decoded on the first play, or a little after the first
    // frame, so that start-up reads no sound it does not play.
    DecodedSound measured = measureWithoutDevice(file);
    if (!measured.ok) {
      lastError = measured.error;
      continue;
    }
    data->file = file;
    data->durationMs = measured.durationMs;
    // With the default limit, a PCM WAV of 5000 ms is streamed and one of 4999 ms is decoded
    // whole. The choice is made once per load, so changing streamFromMs later leaves loaded sounds
    // as they are.
    data->streamed = device_ && measured.durationMs >= streamFromMs && readWavLayout(file).has_value();
    if (device_ && !data->streamed) undecoded_.push_back(data);
    break;
  }
  if (data->file.empty()) {
    std::string tried;
    for (auto& c : candidates) tried += (tried.empty() ? "" : ", ") + c;
    if (!found)
      app_.log().error("sound " + path + " not found (looked for " + tried + "); it will play nothing");
    else
      app_.log().error("sound " + path + " cannot be read (" + lastError + "); it will play nothing");
  }
  // Failed loads are stored too, with an empty file, so asking for the same path again neither
  // searches nor logs a second time.
  sounds_.emplace(path, data);
  return Sound(data);
}

bool Audio::decode(SoundData& data) {
  // A streamed sound never gets a chunk; having a file is enough for it to be playable.
  if (data.streamed) return !data.file.empty();
  if (data.chunk || !device_ || data.file.empty()) return data.chunk != nullptr;
  // Leaves the waiting list before decoding, so a failure is not tried again every frame. When
  // onFrame passes the list's front, this erases that pointer, and data stays alive because
  // sounds_ shares it.
  std::erase_if(undecoded_, [&](auto& w) { return w.get() == &data; });
  DecodedSound decoded = decodeForDevice(data.file);
  if (!decoded.ok) {
    app_.log().error("sound " + data.path + " cannot be read (" + decoded.error + "); it will play nothing");
    data.file.clear();  // one message; later plays are plays of nothing
    return false;
  }
  data.chunk = decoded.chunk;
  return true;
}

int Audio::reserveChannels(int count) {
  // Reserving all 32 is allowed; play then finds no channel unless the caller names one.
  reserved_ = std::clamp(count, 0, kChannels);
  return reserved_;
}

int Audio::firstFreeChannel() const {
  // With 4 reserved the search starts at channel 5. The 0 for "none free" is out of range, which
  // play turns into its own 0.
  for (int c = reserved_ + 1; c <= kChannels; ++c)
    if (!isChannelActive(c)) return c;
  return 0;
}

int Audio::play(const Sound& requested, const PlayOptions& options) {
  Sound sound = requested;
  // A handle loaded by another App carries that App's samples; use this App's load of the same path.
  if (sound.data() && sound.data()->owner != this) sound = loadSound(sound.path());
  if (!sound.valid()) return 0;
  if (device_) {
    // Handles see their data as const; the map holds the writable one that decode fills. A failed
    // decode returns before the stop below, so the channel keeps what it was playing.
    auto it = sounds_.find(sound.path());
    if (it == sounds_.end() || !decode(*it->second)) return 0;
  }
  int channel = options.channel;
  if (channel == 0) channel = firstFreeChannel();
  if (!inRange(channel)) return 0;

  // Must come before start, because stop clears the track.
  stop(channel);
  track(channel).start(sound, options.loops, options.fadeinMs, now());
  if (device_ && sound.data()->streamed) {
    pushVolume(channel);
    return playStreamed(*sound.data(), channel, options.loops < 0 ? -1 : options.loops);
  }
  if (device_) {
    // Sent after the track has started and before the mixer plays, so a fade-in begins at level 0
    // instead of with a burst at the channel's full volume.
    pushVolume(channel);
    int loops = options.loops < 0 ? -1 : options.loops;
    if (mixerLibrary().PlayChannel(mixerChannel(channel), sound.data()->chunk, loops) < 0) {
      app_.log().error("sound " + sound.path() + " did not start: " + SDL_GetError());
      // The track was started before the mixer refused, so it has to be emptied again.
      track(channel).clear();
      return 0;
    }
  }
  return channel;
}

int Audio::playStreamed(const SoundData& data, int channel, int loops) {
  // Each failure goes through stop, which clears the track that play already started and halts the
  // carrier if it is running.
  auto fail = [&](const std::string& why) {
    app_.log().error("sound " + data.path + " did not start: " + why);
    stop(channel);
    return 0;
  };
  int rate = 0, outputs = 0;
  Uint16 format = 0;
  // The stream must deliver samples in the form the device really runs at, so that is asked for
  // rather than assumed.
  mixerLibrary().QuerySpec(&rate, &format, &outputs);
  std::string why;
  auto stream = SoundStream::open(data.file, loops, rate, format, outputs, why);
  if (!stream) return fail(why);
  // One carrier serves all streamed channels; it is made on first need and kept until the
  // destructor.
  if (!carrier_ && !(carrier_ = makeStreamCarrier())) return fail(SDL_GetError());
  // Taken before the move below, which gives the ownership away.
  SoundStream* feeding = stream.get();
  // The carrier loops until the channel is stopped; the stream decides when the sound is over.
  if (mixerLibrary().PlayChannel(mixerChannel(channel), carrier_, -1) < 0) return fail(SDL_GetError());
  if (!SoundStream::attach(std::move(stream), mixerChannel(channel))) return fail(SDL_GetError());
  streams_[channel - 1] = feeding;
  return channel;
}

void Audio::stop(int channel) {
  if (!inRange(channel)) return;
  track(channel).clear();
  if (device_) mixerLibrary().HaltChannel(mixerChannel(channel));  // frees the channel's stream
  // Cleared together with the halt; otherwise streamOver would follow a pointer to a freed stream.
  streams_[channel - 1] = nullptr;
}

void Audio::pause(int channel) {
  if (!isChannelPlaying(channel)) return;
  // Both sides are paused: the track so that played time and fade-in stand still, the mixer so
  // that the sound does.
  track(channel).pause(now());
  if (device_) mixerLibrary().Pause(mixerChannel(channel));
}

void Audio::resume(int channel) {
  if (!isChannelPaused(channel)) return;
  track(channel).resume(now());
  if (device_) mixerLibrary().Resume(mixerChannel(channel));
}

void Audio::stopAll() {
  for (int c = 1; c <= kChannels; ++c) stop(c);
}
void Audio::pauseAll() {
  for (int c = 1; c <= kChannels; ++c) pause(c);
}
void Audio::resumeAll() {
  for (int c = 1; c <= kChannels; ++c) resume(c);
}

bool Audio::isChannelActive(int channel) const {
  if (!inRange(channel)) return false;
  // The mixer counts a paused channel as playing, so this covers both states. A finished stream is
  // inactive at once, and its channel can be reused even before onFrame stops it.
  if (device_) return mixerLibrary().Playing(mixerChannel(channel)) != 0 && !streamOver(channel);
  return track(channel).activeByClock(now());
}

bool Audio::isChannelPaused(int channel) const {
  if (!inRange(channel)) return false;
  // The mixer marks a pause with the clock's millisecond count, which reads 0 in the first
  // millisecond after start-up, so it cannot be asked; the channel's own record can.
  if (device_) return isChannelActive(channel) && track(channel).paused();
  return track(channel).activeByClock(now()) && track(channel).paused();
}

bool Audio::isChannelPlaying(int channel) const { return isChannelActive(channel) && !isChannelPaused(channel); }

void Audio::setVolume(float volume) {
  master_ = clampVolume(volume);
  // The master is multiplied into each channel's level, so a change concerns all of them.
  for (int c = 1; c <= kChannels; ++c) pushVolume(c);
}

float Audio::getVolume(int channel) const { return inRange(channel) ? track(channel).volume(now()) : 0.0f; }

void Audio::setVolume(float volume, int channel) {
  if (!inRange(channel)) return;
  track(channel).setVolume(volume);
  pushVolume(channel);
}

void Audio::fade(int channel, float volume, int ms) {
  if (!inRange(channel)) return;
  track(channel).fadeVolume(volume, ms, now());
  // Sends the level at the fade's start, or its end when ms is 0 or less; onFrame sends the steps
  // between.
  pushVolume(channel);
}

float Audio::audibleVolume(int channel) const {
  if (!inRange(channel)) return 0.0f;
  auto& t = track(channel);
  return t.volume(now()) * master_ * t.fadeInGain(now());
}

void Audio::pushVolume(int channel) {
  if (!device_) return;
  // Volume 0.5, master 0.5 and a fade-in halfway through give 0.125, which is level 16 of 128.
  int level = static_cast<int>(std::lround(audibleVolume(channel) * MIX_MAX_VOLUME));
  int& sent = sentVolume_[channel - 1];
  if (level == sent) return;
  mixerLibrary().Volume(mixerChannel(channel), level);
  sent = level;
}

void Audio::onFrame() {
  // Sounds not played yet are decoded one a frame once the first frames are on screen, so that a
  // first play later needs no reading.
  if (app_.clock().frame() > kFirstFramesUndisturbed && !undecoded_.empty()) decode(*undecoded_.front());
  // Each channel is visited every frame because a running fade changes its level without any call;
  // an unchanged level costs only a comparison in pushVolume.
  for (int c = 1; c <= kChannels; ++c) {
    if (streamOver(c)) stop(c);  // its last pass is out: the carrier stops with it
    track(c).settle(now());
    pushVolume(c);
  }
}

}  // namespace eng
