// Challenge Mode: Expert: the board scene with Expert's settings and its immovable X circles.
#include "game/playexpert.hpp"

#include "game/board/modes/expert.hpp"
#include "game/board/play_scene.hpp"

namespace lintrel {

void registerPlayExpertScene(eng::App& app) { registerBoardScene(app, expertPlayMode()); }

}  // namespace lintrel
