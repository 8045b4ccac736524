// Challenge Mode: Patterns as the mode pages open it: the Patterns board without a clock.
#include "game/playpatternsendless.hpp"

#include "game/board/modes/patterns.hpp"
#include "game/board/play_scene.hpp"

namespace lintrel {

void registerPlayPatternsEndlessScene(eng::App& app) { registerBoardScene(app, patternsEndlessPlayMode()); }

}  // namespace lintrel
