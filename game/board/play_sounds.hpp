#pragma once
#include "game/board/board_sounds.hpp"

namespace eng {
class App;
}

namespace lintrel {

// The board screen's sounds, played from the game's handles on the live channels; each play leaves
// a debug line "### sound <name>".
void playBoardSound(eng::App& app, BoardSound sound, SoundChannel channel);
void playStartGameSound(eng::App& app);  // the end of the countdown, on the board channel
void playZyncapEarnedSound(eng::App& app);  // a Zyn cap collected, on the priority channel
// The click of a scene change on a channel the board names.
void playChangeSceneSound(eng::App& app, SoundChannel channel);

// The board music on the board-music channel: started by every entry (looping, fading in over
// 4000 ms), paused and resumed with the pause menu, stopped at time-up and when the board goes.
void startBoardMusic(eng::App& app);
void pauseBoardMusic(eng::App& app);
void resumeBoardMusic(eng::App& app);
void stopBoardMusic(eng::App& app);
// Cuts a low-time warning or a power-up's sound short.
void stopPrioritySound(eng::App& app);

}  // namespace lintrel
