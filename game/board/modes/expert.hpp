#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// Classic with the immovable X circle, kind "15": dealt onto the board, never moved by the player, never swapped onto;
// it still falls, clears in lines of three and bursts with bombs.
PlayMode expertPlayMode();

}  // namespace lintrel
