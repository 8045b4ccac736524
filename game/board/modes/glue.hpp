#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// Classic's 5 x 5 board that is never refilled while glue creeps over it: a corner turns to glue
// 5 s after a board shows, then one more cell next to growing glue every second; cleared cells turn
// to glue half a second later. Glue takes no touch and makes no line, but circles may trade with it.
// A board all of glue fades and a new one is dealt; time-up goes straight to the summary.
PlayMode gluePlayMode();

// The glue boards' refill alone: every re-imaging turns the cells emptied then to glue 500 ms later.
// The board helpers' list of that glue starts empty with every board shown, or (false) only with the
// first board and at every reset of a glue creep that grows from it.
ExtraMaker glueRefillExtra(bool listStartsWithEveryBoard = true);

// How the creeping glue grows.
struct GlueCreepRules {
  // From the board helpers' list, which cleared cells turned to glue join, not from its own.
  bool sharedSpreadList = false;
  // A cell is emptied with the removal animation before it turns to glue.
  bool emptiesFirst = true;
};
// The glue that seeds in a corner and creeps over the board.
ExtraMaker glueCreepExtra(GlueCreepRules rules);

inline constexpr int kGlueSeedDelayMs = 5000;
inline constexpr int kGlueSpreadMs = 1000;
inline constexpr int kGlueFadeDelayMs = 300;
inline constexpr int kGlueFadeMs = 500;

}  // namespace lintrel
