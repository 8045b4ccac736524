#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// Flux and Morph: boards that change by themselves while the player plays. The Colorless board in
// colour, dealt from the four kinds "1" to "4", without power-ups, whose drop leaves the tiles under
// empty cells in place, with cell events: in Flux a circle vanishes or an empty cell gets a new
// circle; in Morph a circle turns into another kind.
PlayMode fluxPlayMode();
PlayMode morphPlayMode();

}  // namespace lintrel
