#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// Speed Run: the Colorless board in colour at turbo pace, its switch resting 1.5 s and never cut by
// the clock, with scissors and fan circles and a clock of 123 ticks that takes no bonus time.
PlayMode speedRunPlayMode();

inline constexpr int kSpeedRunTicks = 123;
// The low-time warning, three seconds before time is up.
inline constexpr int kSpeedRunLowTimeTick = 108;
inline constexpr int kSpeedRunRestMs = 1500;

}  // namespace lintrel
