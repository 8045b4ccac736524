// Timed Patterns: the board scene with the Patterns board and a clock of 986 ticks.
#include "game/playpatterns.hpp"

#include "game/board/modes/patterns.hpp"
#include "game/board/play_scene.hpp"

namespace lintrel {

void registerPlayPatternsScene(eng::App& app) { registerBoardScene(app, patternsTimedPlayMode()); }

}  // namespace lintrel
