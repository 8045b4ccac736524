/*
 * Chooses the scene after a quick-play board and keeps the stored count of finished games and its
 * push tag in step.
 */
#include "game/board/play_exit.hpp"

#include "engine/core/app.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/push_service.hpp"
#include "game/libraries/virarivi/virarivi.hpp"

namespace lintrel {

// From a count of 0, the first exit returns scene and leaves 1; the next finds 1, resets it to 0
// and returns intermission.
ExitRoute takeExitRoute(SceneHandoffs& handoffs, const ExitScenes& scenes) {
  if (!handoffs.interstitialThisSession && handoffs.preInterstitialCount == 1) {
    handoffs.preInterstitialCount = 0;
    return {scenes.intermission, true};
  }
  ++handoffs.preInterstitialCount;
  return {scenes.scene, false};
}

std::int64_t countQuickPlayGame(eng::App& app) {
  auto& lib = app.module<Virarivi>();
  GlobalsRecord g = lib.globals();
  // A missing count starts from 0, and the saturating sum cannot wrap around.
  std::int64_t games = eng::saturatingAdd(g.quickPlayGames.value_or(0), 1);
  g.quickPlayGames = games;
  lib.saveGlobals(g);
  app.module<PushFacade>().pushService().setTag(tags::quickPlayGames, std::to_string(games));
  return games;
}

}  // namespace lintrel
