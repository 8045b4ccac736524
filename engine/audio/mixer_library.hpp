#pragma once
#include <SDL_mixer.h>

#include "engine/system/shared_library.hpp"

namespace eng {

// The functions of SDL_mixer the audio layer plays sounds with. The library and the decoders it
// pulls in (FluidSynth with GLib, JACK and readline, ModPlug, Opus, Vorbis, FLAC, mpg123) are
// opened when a sound device is first asked for, not at start-up. When SDL_mixer cannot be opened,
// `ok` is false, `error` says why and the game runs silent, as without a sound device.
struct MixerLibrary : LibraryFunctions {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV) LoadWAV = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_MasterVolume) MasterVolume = nullptr;
  decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
};

// Opened on the first call, from any thread; the same record ever after.
const MixerLibrary& mixerLibrary();

}  // namespace eng
