#include "engine/audio/mixer_device.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>

namespace eng::mixer {

namespace {
struct DeviceLease {
  std::mutex mutex;
  const void* holder = nullptr;
};

DeviceLease& lease() {
  static DeviceLease instance;
  return instance;
}

constexpr int kRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkSize = 1024;
}  // namespace

Lease acquire(const void* holder, int channels, std::string& why) {
  auto& l = lease();
  std::lock_guard<std::mutex> lock(l.mutex);
  if (l.holder) return l.holder == holder ? Lease::Granted : Lease::InUse;
  // SDL counts subsystem users itself, so a window or another library using SDL is not disturbed.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return Lease::NoDevice;
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
    why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Lease::NoDevice;
  }
  Mix_AllocateChannels(channels);
  l.holder = holder;
  return Lease::Granted;
}

void release(const void* holder) {
  auto& l = lease();
  std::lock_guard<std::mutex> lock(l.mutex);
  if (!holder || l.holder != holder) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  l.holder = nullptr;
}

}  // namespace eng::mixer
