// Challenge Mode: Classic, the reference board: the board scene with Classic's settings.
#include "game/play.hpp"

#include "game/board/play_mode.hpp"
#include "game/board/play_scene.hpp"

namespace lintrel {

void registerPlayScene(eng::App& app) { registerBoardScene(app, classicPlayMode()); }

}  // namespace lintrel
