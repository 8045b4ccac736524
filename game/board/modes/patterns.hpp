#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// A 6 x 6 board of circles and blanks with one wildcard: circles fill and lock in the blanks, and a
// pattern whose blanks all hold one colour clears, pays by the move tiers and gives way to the next.
// Nothing clears in lines, nothing drops or refills, and a Reset button deals a new pattern.

// The endless game, "playpatternsendless": no clock; the pause menu's "Finish" ends it.
PlayMode patternsEndlessPlayMode();
// The timed game, "playpatterns": 986 ticks and bonus time, then the summary.
PlayMode patternsTimedPlayMode();

// The fade before the next pattern, from the clearing move or the Reset press.
inline constexpr int kPatternFadeDelayMs = 300;
inline constexpr int kPatternFadeMs = 500;

}  // namespace lintrel
