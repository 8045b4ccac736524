#pragma once

namespace lintrel {

// The six channels start-up reserves; nothing is ever picked onto them automatically.
inline constexpr int defaultUserChannel = 1;       // interface sounds: scene change, moves, clears
inline constexpr int defaultGameChannel = 2;       // board sounds: countdown, start, Unlock Switch, bombs, drawer
inline constexpr int defaultLobbyChannel = 3;      // menu music
inline constexpr int defaultMusicChannel = 4;      // music: its volume moves with 3 and 5; nothing plays on it
inline constexpr int defaultPlayMusicChannel = 5;  // board music
inline constexpr int defaultPriorityChannel = 6;   // alerts and rewards
inline constexpr int S_reservedChannels = 6;

}  // namespace lintrel
