#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// The board of every auto-unlock mode: Classic without the Unlock Switch. Every clear pass that finds
// something drops the board once before and once after emptying it, and each drop refills and
// re-checks the board by itself, so chains run without the player. No bombs, no tiles under empty
// cells, every emptied circle spins away, and the redraws take one of two neighbouring equal
// entries out of their lists. Only the Bonus Stage's own drops count the stage.
PlayMode autoUnlockPlayMode();
// The clock twice as long as Classic's, of the fourteen-colour boards and Rowlumns.
void useDoubleClock(PlayMode& m);

// Six colours moved by the six-colour direction table, at normal speed (Super-G) or turbo (Turbo-6).
PlayMode superGPlayMode();
PlayMode turbo6PlayMode();
// Fourteen colours, a clock twice as long, the drop sound in play and the exit click on the board
// channel (Crazy-G, and Turbo-14 at turbo).
PlayMode crazyGPlayMode();
PlayMode turbo14PlayMode();

}  // namespace lintrel
