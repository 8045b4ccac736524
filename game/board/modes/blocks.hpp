#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// Classic's board in which circles clear in 2 x 2 squares of one kind instead of lines, with no bombs: the deal and the
// refill break squares as Classic's break lines, and the refill draws only "1", "2" and "3".
PlayMode blocksPlayMode();

}  // namespace lintrel
