#pragma once

namespace eng {
class App;
class Sound;
}  // namespace eng

namespace lintrel {

// `gameAudio.playLobbyMusic`: keeps the lobby loop going on the menu-music channel. A channel that
// already plays is faded to `volume` over 2 s and keeps its sound; a silent one starts `sound`
// looping with a 2 s fade-in up to the channel's own volume. The main menu starts its music itself;
// this stays for callers that want the fade.
void playLobbyMusic(eng::App& app, const eng::Sound& sound, float volume);

inline constexpr int kLobbyMusicFadeMs = 2000;

}  // namespace lintrel
