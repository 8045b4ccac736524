/*
 * Registers the shared revisions layout under the top-ranked key, with undimmed arrows and the
 * hidden-save option on; the factory builds the scene.
 */
#include "game/virarivi/multiplayer/topranked.hpp"

#include "engine/core/app.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/virarivi/revisions.hpp"

namespace lintrel {

void registerTopRankedScene(eng::App& app) {
  app.scenes().registerScene(scenes::topRanked, [](eng::App& a) {
    return makeRevisionsLayoutScene(a, {.key = scenes::topRanked, .dimArrows = false, .hiddenSave = true});
  });
}

}  // namespace lintrel
