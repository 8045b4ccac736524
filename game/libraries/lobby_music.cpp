/*
 * Either fades the lobby channel or starts it, depending on whether it is already playing.
 */
#include "game/libraries/lobby_music.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/app.hpp"
#include "game/libraries/sounds/sounds.hpp"

namespace lintrel {

void playLobbyMusic(eng::App& app, const eng::Sound& sound, float volume) {
  auto& audio = app.audio();
  auto& sounds = app.module<Sounds>();
  if (audio.isChannelPlaying(sounds.lobbyChannel)) {
    audio.fade(sounds.lobbyChannel, volume, kLobbyMusicFadeMs);
    return;
  }
  // On this path the volume argument and the fade call play no part.
  sounds.play(sounds.lobbyChannel, sound, -1, kLobbyMusicFadeMs);
}

}  // namespace lintrel
