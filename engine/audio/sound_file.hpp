#pragma once
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

// The files a sound may live in: the file as named, then the same name ending in ".wav" (the asset
// build writes every sound as WAV, whatever ending the game gives it).
std::vector<std::string> soundFileCandidates(const std::string& file);

struct DecodedSound {
  bool ok = false;
  Mix_Chunk* chunk = nullptr;  // only when decoded for the device
  int durationMs = 0;
  std::string error;
};

// Decodes a file into samples for the open device.
DecodedSound decodeForDevice(const std::string& file);
// Only the length, without decoding: a PCM WAV file's header tells it (SDL reads any other WAV); a
// file in another format is taken as it is, with an assumed length.
DecodedSound measureWithoutDevice(const std::string& file);

// Where a PCM WAV file keeps its samples and how they are laid out.
struct WavLayout {
  int rate = 0, channels = 0, bitsPerSample = 0, blockAlign = 0;
  long long dataOffset = 0, dataBytes = 0;  // whole frames only
};
// Nothing for a file that is not PCM WAV or whose header is cut or malformed.
std::optional<WavLayout> readWavLayout(const std::string& file);

// The length assumed for a silent sound in a format that needs a device to be measured.
inline constexpr int kUnmeasuredSoundMs = 1000;

}  // namespace eng
