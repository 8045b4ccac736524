/*
 * Plays a PCM WAV file piecemeal through a mixer channel. Opening finds the samples and sets up an
 * SDL converter; attaching registers the stream as a channel effect, whose callback then pulls
 * converted bytes on demand, refilling the converter from the file whenever it runs short. The
 * carrier chunk only keeps that channel playing, so it must already be on the channel when the
 * stream is attached.
 */
#include "engine/audio/sound_stream.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/audio/mixer_library.hpp"
#include "engine/audio/sound_file.hpp"

namespace eng {

namespace {
std::atomic<int> streamsAlive{0};
constexpr int kBlockBytes = 4096;
constexpr int kCarrierFrames = 1024;

// 8-bit WAV samples are unsigned and wider ones signed little-endian. Any other width, such as 24
// bits, yields nothing, and open() then refuses the file.
std::optional<SDL_AudioFormat> pcmFormat(int bits) {
  switch (bits) {
    case 8: return AUDIO_U8;
    case 16: return AUDIO_S16LSB;
    case 32: return AUDIO_S32LSB;
  }
  return std::nullopt;
}

void feed(int, void* stream, int len, void* udata) { static_cast<SoundStream*>(udata)->fill(static_cast<Uint8*>(stream), len); }
void release(int, void* udata) { delete static_cast<SoundStream*>(udata); }
}  // namespace

std::unique_ptr<SoundStream> SoundStream::open(const std::string& file, int loops, int rate, SDL_AudioFormat format,
                                               int channels, std::string& error) {
  auto layout = readWavLayout(file);
  auto from = layout ? pcmFormat(layout->bitsPerSample) : std::nullopt;
  if (!layout || !from) {
    error = "not a PCM WAV file";
    return nullptr;
  }
  std::unique_ptr<SoundStream> s(new SoundStream());
  s->file_ = std::fopen(file.c_str(), "rb");
  if (!s->file_ || std::fseek(s->file_, static_cast<long>(layout->dataOffset), SEEK_SET) != 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  s->convert_ = SDL_NewAudioStream(*from, static_cast<Uint8>(layout->channels), layout->rate, format,
                                   static_cast<Uint8>(channels), rate);
  if (!s->convert_) {
    error = SDL_GetError();
    return nullptr;
  }
  s->dataOffset_ = layout->dataOffset;
  s->dataBytes_ = layout->dataBytes;
  s->frameBytes_ = layout->blockAlign;
  s->loopsLeft_ = loops;
  s->silence_ = format == AUDIO_U8 ? 0x80 : 0;
  return s;
}

SoundStream::SoundStream() { ++streamsAlive; }

// Also runs on a half-built stream when open() fails early, hence the null checks.
SoundStream::~SoundStream() {
  --streamsAlive;
  if (convert_) SDL_FreeAudioStream(convert_);
  if (file_) std::fclose(file_);
}

// True means "ask again", not that bytes were added: a short read only ends the pass. With
// loopsLeft_ at 2 the file plays three times; a negative count is never decremented, so it repeats
// without end.
bool SoundStream::refill() {
  if (position_ >= dataBytes_) {
    // A pass that gave nothing (a file cut since it was opened) ends the stream instead of spinning.
    if (loopsLeft_ == 0 || !passHadSamples_) return false;
    if (loopsLeft_ > 0) --loopsLeft_;
    if (std::fseek(file_, static_cast<long>(dataOffset_), SEEK_SET) != 0) return false;
    position_ = 0, passHadSamples_ = false;
  }
  Uint8 block[kBlockBytes];
  // Whole frames only, so no sample is split between blocks: 6-byte frames give 4096 / 6 * 6 =
  // 4092 bytes.
  const long long room = kBlockBytes / frameBytes_ * frameBytes_;
  const auto want = static_cast<std::size_t>(std::min(room, dataBytes_ - position_));
  const std::size_t got = std::fread(block, 1, want, file_) / static_cast<std::size_t>(frameBytes_) *
                          static_cast<std::size_t>(frameBytes_);
  if (got == 0) {
    position_ = dataBytes_;  // the file ended early: this pass is over
    return true;
  }
  position_ += static_cast<long long>(got);
  passHadSamples_ = true;
  return SDL_AudioStreamPut(convert_, block, static_cast<int>(got)) == 0;
}

void SoundStream::fill(Uint8* out, int len) {
  while (!drained_ && SDL_AudioStreamAvailable(convert_) < len) {
    if (!refill()) {
      // Flushing releases the tail the converter holds back while it waits for more input.
      SDL_AudioStreamFlush(convert_);
      drained_ = true;
    }
  }
  // A failed get returns -1; clamped to 0, it turns the whole buffer into silence.
  int got = std::max(SDL_AudioStreamGet(convert_, out, len), 0);
  if (got < len) {
    std::memset(out + got, silence_, static_cast<std::size_t>(len - got));
    // If the last bytes fill a request exactly, this is set only on the next call.
    if (drained_) finished_ = true;
  }
}

bool SoundStream::attach(std::unique_ptr<SoundStream> stream, int mixerChannel) {
  SoundStream* raw = stream.release();
  if (mixerLibrary().RegisterEffect(mixerChannel, feed, release, raw) == 0) {
    delete raw;
    return false;
  }
  return true;
}

int SoundStream::alive() { return streamsAlive.load(); }

Mix_Chunk* makeStreamCarrier() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!mixerLibrary().QuerySpec(&rate, &format, &channels)) return nullptr;
  // For 16-bit stereo: 1024 * 2 * 2 = 4096 bytes.
  const Uint32 bytes = static_cast<Uint32>(kCarrierFrames * channels * (SDL_AUDIO_BITSIZE(format) / 8));
  auto* samples = static_cast<Uint8*>(SDL_malloc(bytes));
  if (!samples) return nullptr;
  std::memset(samples, format == AUDIO_U8 ? 0x80 : 0, bytes);
  Mix_Chunk* chunk = mixerLibrary().QuickLoad_RAW(samples, bytes);
  if (!chunk) {
    SDL_free(samples);
    return nullptr;
  }
  chunk->allocated = 1;  // the mixer frees the samples with the chunk
  return chunk;
}

}  // namespace eng
