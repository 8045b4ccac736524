/*
 * Measures sound files, locates the samples in WAV files and decodes whole files for the mixer.
 * Measuring takes the cheapest way that works: a fixed length for files that are not WAV, then the
 * WAV header, then a full decode by SDL. Decoding for the device needs the mixer open, as its
 * length is computed from the device's format. Failures come back as an empty optional or an error
 * text, not as exceptions.
 */
#include "engine/audio/sound_file.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/audio/mixer_library.hpp"

namespace eng {

namespace {
// 16-bit stereo gives 16 / 8 * 2 = 4 bytes.
int bytesPerFrame(SDL_AudioFormat format, int channels) { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }

int lengthMs(Uint32 bytes, int rate, SDL_AudioFormat format, int channels) {
  int frameBytes = bytesPerFrame(format, channels);
  if (rate <= 0 || frameBytes <= 0) return 0;
  // 44100 bytes of 16-bit mono at 22050 Hz are 22050 frames, so 1000 ms. The 64-bit step keeps the
  // multiplication by 1000 from overflowing.
  return static_cast<int>(static_cast<long long>(bytes) / frameBytes * 1000 / rate);
}
bool looksLikeWav(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  in.read(magic, sizeof magic);
  // The count check rejects files shorter than four bytes.
  return in.gcount() == 4 && std::memcmp(magic, "RIFF", 4) == 0;
}

// Reads a little-endian number of up to 4 bytes whatever the host's byte order: 44 AC 00 00 in hex
// gives 44100.
std::uint32_t little(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

}  // namespace

std::optional<WavLayout> readWavLayout(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff + 8, "WAVE", 4) != 0) return std::nullopt;
  WavLayout w;
  std::uint16_t encoding = 0;
  // The limit of 64 chunks bounds the walk through a malformed file.
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return std::nullopt;
    std::uint32_t size = little(chunk + 4, 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
      encoding = static_cast<std::uint16_t>(little(fmt, 2));
      w.channels = static_cast<int>(little(fmt + 2, 2));
      w.rate = static_cast<int>(little(fmt + 4, 4));
      w.blockAlign = static_cast<int>(little(fmt + 12, 2));
      w.bitsPerSample = static_cast<int>(little(fmt + 14, 2));
      // Skips the rest of a longer "fmt " chunk and the pad byte that follows an odd size; a size
      // of 18 skips 2 more bytes.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // encoding is still 0 when no "fmt " chunk came first, so such a file is turned down here
      // too.
      if (encoding != 1 || w.rate <= 0 || w.blockAlign <= 0 || w.channels <= 0) return std::nullopt;  // PCM only
      w.dataOffset = static_cast<long long>(in.tellg());
      // Cut down to whole frames: 1003 bytes with a blockAlign of 4 become 1000.
      w.dataBytes = size / static_cast<std::uint32_t>(w.blockAlign) * static_cast<std::uint32_t>(w.blockAlign);
      return w;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

namespace {
// The length a PCM WAV file declares: its "fmt " chunk's rate and frame size, its "data" chunk's
// size. Nothing when the header does not say (another encoding, a cut or malformed file).
std::optional<int> wavHeaderLengthMs(const std::string& file) {
  auto w = readWavLayout(file);
  if (!w) return std::nullopt;
  return static_cast<int>(w->dataBytes / w->blockAlign * 1000 / w->rate);
}
}  // namespace

std::vector<std::string> soundFileCandidates(const std::string& file) {
  std::vector<std::string> out{file};
  std::filesystem::path wav(file);
  wav.replace_extension(".wav");
  // "x.mp3" gives "x.mp3" and then "x.wav"; a path already ending in ".wav" is listed once.
  if (wav.string() != file) out.push_back(wav.string());
  return out;
}

DecodedSound decodeForDevice(const std::string& file) {
  DecodedSound out;
  // The mixer converts to the device's format while loading, so the length below must use the
  // device's spec, not the file's. The caller owns the chunk.
  out.chunk = mixerLibrary().LoadWAV(file.c_str());
  if (!out.chunk) {
    out.error = SDL_GetError();
    return out;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  mixerLibrary().QuerySpec(&rate, &format, &channels);
  out.durationMs = lengthMs(out.chunk->alen, rate, format, channels);
  out.ok = true;
  return out;
}

DecodedSound measureWithoutDevice(const std::string& file) {
  DecodedSound out;
  if (!looksLikeWav(file)) {
    // Other formats need a device to be decoded; the file is there, so it counts as a sound.
    out.ok = true;
    out.durationMs = kUnmeasuredSoundMs;
    return out;
  }
  if (auto ms = wavHeaderLengthMs(file)) {
    out.ok = true;
    out.durationMs = *ms;
    return out;
  }
  // Reached by a WAV whose header gave no length, such as one in another encoding; it is decoded
  // only to be measured.
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &length)) {
    out.error = SDL_GetError();
    return out;
  }
  out.durationMs = lengthMs(length, spec.freq, spec.format, spec.channels);
  SDL_FreeWAV(buffer);
  out.ok = true;
  return out;
}

}  // namespace eng
