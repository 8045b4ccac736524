#include "engine/audio/mixer_device.hpp"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

#include "engine/audio/mixer_library.hpp"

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

// The game's sounds are 16-bit mono at 22.05 kHz; the mixer opens at their format so that a load is a
// copy, not a resampling (SDL converts once, on the way out, to what the sound card takes).
constexpr int kRate = 22050;
constexpr int kOutputChannels = 1;
constexpr int kChunkSize = 512;

void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// On a machine without a sound card the ALSA library prints its own lines for every device SDL tries;
// the game says in one line that it runs silent. The library is loaded by SDL at run time, so its
// error handler is set through the same shared copy.
void silenceAlsaLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&silentAlsaError);
    // Kept loaded: the handler must outlive every use of the library.
  });
}
}  // namespace

Lease acquire(const void* holder, int channels, std::string& why) {
  auto& l = lease();
  std::lock_guard<std::mutex> lock(l.mutex);
  if (l.holder) return l.holder == holder ? Lease::Granted : Lease::InUse;
  if (const MixerLibrary& library = mixerLibrary(); !library.ok) {
    why = "SDL_mixer could not be opened: " + library.error;
    return Lease::NoDevice;
  }
  silenceAlsaLibrary();
  // SDL counts subsystem users itself, so a window or another library using SDL is not disturbed.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return Lease::NoDevice;
  }
  if (mixerLibrary().OpenAudio(kRate, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkSize) != 0) {
    why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Lease::NoDevice;
  }
  mixerLibrary().AllocateChannels(channels);
  l.holder = holder;
  return Lease::Granted;
}

void release(const void* holder) {
  auto& l = lease();
  std::lock_guard<std::mutex> lock(l.mutex);
  if (!holder || l.holder != holder) return;
  mixerLibrary().HaltChannel(-1);
  mixerLibrary().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  l.holder = nullptr;
}

}  // namespace eng::mixer
