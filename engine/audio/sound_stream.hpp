#pragma once
#include <SDL_audio.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace eng {

// A long sound (a music loop) read from its file as it plays, instead of decoded whole. It is heard
// through a mixer channel that plays a short silent carrier over and over: an effect on that
// channel puts the file's next samples in place of the carrier's before the mixer applies the
// channel's volume, so volumes, fades, pauses and stops act on it as on any other sound. The
// samples are read and converted to the mixer's format a block at a time, on the audio thread.
class SoundStream {
 public:
  // A PCM WAV file, for `loops` more passes after the first (-1: until stopped), converted to the
  // format given. Nothing (and `error` says why) when the file cannot be streamed.
  static std::unique_ptr<SoundStream> open(const std::string& file, int loops, int rate, SDL_AudioFormat format,
                                           int channels, std::string& error);
  ~SoundStream();
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  // The next `len` bytes in the output format; silence once the last pass is out.
  void fill(Uint8* out, int len);
  // The last pass has been heard (set on the audio thread).
  bool finished() const { return finished_.load(); }

  // Hands the stream to the mixer channel now playing the carrier: it feeds that channel until the
  // channel is halted, which frees it. False (and the stream freed) when the mixer refused it.
  static bool attach(std::unique_ptr<SoundStream> stream, int mixerChannel);
  // Streams alive in the process, for tests and the memory count.
  static int alive();

 private:
  SoundStream();
  bool refill();  // puts the next block of the file into the converter; false at the end

  std::FILE* file_ = nullptr;
  long long dataOffset_ = 0, dataBytes_ = 0, position_ = 0;
  int frameBytes_ = 1;
  int loopsLeft_ = 0;
  bool passHadSamples_ = false, drained_ = false;
  Uint8 silence_ = 0;
  SDL_AudioStream* convert_ = nullptr;
  std::atomic<bool> finished_{false};
};

// A silent chunk the mixer can loop under a stream, in the open device's format.
Mix_Chunk* makeStreamCarrier();

}  // namespace eng
