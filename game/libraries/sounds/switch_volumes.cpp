/*
 * Sets channel volumes for the sound and music switches, at start-up from the stored globals and
 * later from the drawer. Sounds::setUp has to run before the sound switch, which restores the
 * origVolume read there.
 */
#include "game/libraries/sounds/switch_volumes.hpp"


#include "engine/audio/audio.hpp"
#include "engine/core/app.hpp"
#include "game/libraries/virarivi/globals_record.hpp"
#include "game/libraries/sounds/sounds.hpp"

namespace lintrel {

namespace {
constexpr int kSoundChannels[] = {defaultUserChannel, defaultGameChannel, defaultPriorityChannel};
constexpr int kMusicChannels[] = {defaultLobbyChannel, defaultMusicChannel, defaultPlayMusicChannel};

template <class Channels>
void setVolumes(eng::Audio& audio, const Channels& channels, float volume) {
  for (int channel : channels) audio.setVolume(volume, channel);
}
}  // namespace

void setStartVolumes(eng::App& app, const GlobalsRecord& globals) {
  auto& audio = app.audio();
  if (globals.soundEnabled == false) setVolumes(audio, kSoundChannels, 0.0f);
  setVolumes(audio, kMusicChannels, globals.musicEnabled == true ? S_musicVolumeAtStart : 0.0f);
}

void setSoundSwitchVolumes(eng::App& app, bool on) {
  setVolumes(app.audio(), kSoundChannels, on ? app.module<Sounds>().origVolume : 0.0f);
}

void setMusicSwitchVolumes(eng::App& app, bool on) {
  auto& sounds = app.module<Sounds>();
  // Sounds::play can move the live channels, so they are read afresh at each switch. Before any
  // move lobbyChannel is also 3; setting it twice to the same volume changes nothing.
  int channels[] = {defaultLobbyChannel, sounds.musicChannel, sounds.playMusicChannel, sounds.lobbyChannel};
  setVolumes(app.audio(), channels, on ? S_musicVolumeFromDrawer : 0.0f);
}

}  // namespace lintrel
