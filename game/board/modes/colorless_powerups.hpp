#pragma once
#include <string>

#include "engine/core/random.hpp"
#include "game/board/play_mode.hpp"

namespace lintrel {

// Which power-up a refill places: one of the pickers of the power-up effects library.
using PowerupPicker = std::string (*)(eng::Random&);

// Power-up pieces on a board built on Colorless. The first refill of a game in play places one, each
// later one with a chance of 66 in 100, while no circle carries one and no speed-up runs; a circle
// emptied in play fires its power-up: scissors and fan through the effects library, a speed-up on
// the board itself (15 s of turbo play, the switch resting 100 ms, ended early by the end of play).
// Everything a power-up starts belongs to its game and goes with it.
void addPowerupPieces(PlayMode& m, PowerupPicker picker);

inline constexpr int kPowerupChancePercent = 66;
inline constexpr int kSpeedupRestMs = 100;

}  // namespace lintrel
