#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;

namespace eng {

class Audio;

// What a play call asks for.
struct PlayOptions {
  int channel = 0;   // 1..Audio::kChannels; 0 picks a free channel that is not reserved
  int loops = 0;     // 0 plays once, n plays n more times, -1 loops until stopped
  int fadeinMs = 0;  // rises from silence to the channel's volume over this time
};

// A loaded sound. Loads of one path share one SoundData; the data lives as long as its Audio keeps
// it (the whole run), so handles may be copied freely.
struct SoundData {
  const Audio* owner = nullptr;
  std::string path;      // the path the game named
  std::string file;      // the file that was read; empty when nothing could be read
  int durationMs = 0;    // one pass through the sound
  Mix_Chunk* chunk = nullptr;  // decoded samples, only while the Audio holds the sound device
  bool streamed = false;       // read from its file as it plays (a long sound, with a device)
};

// A handle on a loaded sound. An empty or failed handle is still a handle: playing it plays nothing.
class Sound {
 public:
  Sound() = default;
  explicit Sound(std::shared_ptr<const SoundData> data) : data_(std::move(data)) {}

  bool valid() const { return data_ && !data_->file.empty(); }
  const std::string& path() const { return data_ ? data_->path : empty(); }
  const std::string& file() const { return data_ ? data_->file : empty(); }
  int durationMs() const { return data_ ? data_->durationMs : 0; }
  const SoundData* data() const { return data_.get(); }

  // Two handles are equal when they share one load.
  bool operator==(const Sound& other) const { return data_ == other.data_; }

 private:
  static const std::string& empty() {
    static const std::string none;
    return none;
  }
  std::shared_ptr<const SoundData> data_;
};

}  // namespace eng
