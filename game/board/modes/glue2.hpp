#pragma once
#include "game/board/play_mode.hpp"

namespace lintrel {

// The second glue board ("playglue2"): the glue rules on the Colorless board's names and list, drawn
// in colour. Its glue grows also from the cells that cleared circles left to glue, a seed or spread
// step glues a cell without emptying it first, and no power-up circle ever shows (it never drops).
PlayMode glueOnColorlessPlayMode();

}  // namespace lintrel
