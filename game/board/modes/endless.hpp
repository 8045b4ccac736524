#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// Endless: the Colorless board in colour without a clock. The player ends it with "Finish" (the
// Pause button's label and the pause menu's second button), which leads straight into the Bonus
// Stage; its refills place scissors, fan and speed-up circles.
PlayMode endlessPlayMode();

inline constexpr int kEndlessAnnounceMs = 1000;

}  // namespace lintrel
