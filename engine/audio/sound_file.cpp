#include "engine/audio/sound_file.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace eng {

namespace {
int bytesPerFrame(SDL_AudioFormat format, int channels) { return SDL_AUDIO_BITSIZE(format) / 8 * channels; }

int lengthMs(Uint32 bytes, int rate, SDL_AudioFormat format, int channels) {
  int frameBytes = bytesPerFrame(format, channels);
  if (rate <= 0 || frameBytes <= 0) return 0;
  return static_cast<int>(static_cast<long long>(bytes) / frameBytes * 1000 / rate);
}
bool looksLikeWav(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[4] = {};
  in.read(magic, sizeof magic);
  return in.gcount() == 4 && std::memcmp(magic, "RIFF", 4) == 0;
}
}  // namespace

std::vector<std::string> soundFileCandidates(const std::string& file) {
  std::vector<std::string> out{file};
  std::filesystem::path wav(file);
  wav.replace_extension(".wav");
  if (wav.string() != file) out.push_back(wav.string());
  return out;
}

DecodedSound decodeForDevice(const std::string& file) {
  DecodedSound out;
  out.chunk = Mix_LoadWAV(file.c_str());
  if (!out.chunk) {
    out.error = Mix_GetError();
    return out;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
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
