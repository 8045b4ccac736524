// The boards built on Colorless: the board scene with each mode's settings.
#include "game/playcolorless.hpp"

#include "game/board/modes/colorless.hpp"
#include "game/board/modes/endless.hpp"
#include "game/board/modes/glue2.hpp"
#include "game/board/modes/speedrun.hpp"
#include "game/board/play_scene.hpp"

namespace lintrel {

void registerColorlessScenes(eng::App& app) {
  for (PlayMode mode : {colorlessPlayMode(), speedRunPlayMode(), endlessPlayMode(), glueOnColorlessPlayMode()})
    registerBoardScene(app, std::move(mode));
}

}  // namespace lintrel
