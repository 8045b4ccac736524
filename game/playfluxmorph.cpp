// Challenge Modes Flux and Morph: the board scene with each mode's settings and its cell events.
#include "game/playfluxmorph.hpp"

#include "game/board/modes/flux_morph.hpp"
#include "game/board/play_scene.hpp"

namespace lintrel {

void registerFluxMorphScenes(eng::App& app) {
  registerBoardScene(app, fluxPlayMode());
  registerBoardScene(app, morphPlayMode());
}

}  // namespace lintrel
