// The glue board: the board scene with the glue rules, keeping Classic's list and texts.
#include "game/playglue.hpp"

#include "game/board/modes/glue.hpp"
#include "game/board/play_scene.hpp"

namespace lintrel {

void registerPlayGlueScene(eng::App& app) { registerBoardScene(app, gluePlayMode()); }

}  // namespace lintrel
