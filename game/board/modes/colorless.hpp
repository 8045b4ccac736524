#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// The board of the power-up challenge modes, Colorless as it stands without its power-ups: Classic
// with black-and-white circles, no bombs, an Unlock Switch that rests 3 s, an end of play that cuts
// the priority channel short, and no solo-play announcement (a match found leaves the game be). The
// modes built on it start here and change what differs.
PlayMode colorlessBoard();

// Colorless: that board under "playcolorless", whose refills place scissors and fan circles.
PlayMode colorlessPlayMode();

// The circles of a board built on Colorless drawn in colour, their power-up forms too.
void useColourCircles(PlayMode& m);

inline constexpr int kColorlessRestMs = 3000;
inline constexpr int kColorlessSummaryLabelSize = 45;

}  // namespace lintrel
