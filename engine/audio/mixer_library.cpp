/*
 * Opens SDL_mixer at run time and fills one process-wide table of its functions, through which the
 * audio layer makes its mixer calls.
 */
#include "engine/audio/mixer_library.hpp"

#include "engine/system/shared_library.hpp"

namespace eng {

namespace {
// Binding stops at the first name that fails, so one absent function makes the whole result false.
bool bind(SharedLibrary& file, MixerLibrary& m) {
  return file.bind(m.OpenAudio, "Mix_OpenAudio") && file.bind(m.CloseAudio, "Mix_CloseAudio") &&
         file.bind(m.QuerySpec, "Mix_QuerySpec") && file.bind(m.AllocateChannels, "Mix_AllocateChannels") &&
         file.bind(m.LoadWAV, "Mix_LoadWAV") && file.bind(m.QuickLoad_RAW, "Mix_QuickLoad_RAW") &&
         file.bind(m.FreeChunk, "Mix_FreeChunk") && file.bind(m.PlayChannel, "Mix_PlayChannel") &&
         file.bind(m.HaltChannel, "Mix_HaltChannel") && file.bind(m.Pause, "Mix_Pause") &&
         file.bind(m.Resume, "Mix_Resume") && file.bind(m.Playing, "Mix_Playing") &&
         file.bind(m.Volume, "Mix_Volume") && file.bind(m.MasterVolume, "Mix_MasterVolume") &&
         file.bind(m.RegisterEffect, "Mix_RegisterEffect");
}
}  // namespace

const MixerLibrary& mixerLibrary() {
  // A local static is initialised once even when threads race to the first call; a failed opening
  // is kept as well and not retried.
  static const MixerLibrary library = openLibrary<MixerLibrary>("libSDL2_mixer-2.0.so.0", bind);
  return library;
}

}  // namespace eng
