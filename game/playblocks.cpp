// Challenge Mode: Blocks: the board scene with Blocks' settings and its 2 x 2 square clears.
#include "game/playblocks.hpp"

#include "game/board/modes/blocks.hpp"
#include "game/board/play_scene.hpp"

namespace lintrel {

void registerPlayBlocksScene(eng::App& app) { registerBoardScene(app, blocksPlayMode()); }

}  // namespace lintrel
