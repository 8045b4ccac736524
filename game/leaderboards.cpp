/*
 * Builds a menu with a header, a line of text and two buttons, one for the game network's
 * leaderboards and one for the "scores" scene. create makes all of it, and the World Rankings
 * button calls chooseLeaders, which leaves the rest to the network service. The login request sits
 * in didEnter and not in create, so it is repeated on each visit even when the built screen is
 * reused.
 */
#include "game/leaderboards.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/services/game_network.hpp"
#include "engine/services/services.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/game_network/gc_multiplayer.hpp"
#include "game/libraries/old_screens.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

void LeaderboardsScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  auto& theme = app().module<Theme>();
  header_ = addOldScreenHeader(app(), view(), {.picture = theme["header_leaderboards_small"],
                                               .pressedPicture = theme["header_leaderboards_small_over"],
                                               .heading = "Leaderboards"});
  auto line = d.newText(&view(), {.text = "See how you measure up to the Voltrane top ranked players.",
                                  .x = eng::Display::kContentWidth / 2,
                                  .y = kOldScreenRuleY + 40,
                                  .fontSize = 32,
                                  .width = 700});
  // Anchored at the middle of its top edge, so wrapped rows grow downward from 40 below the
  // header's rule.
  line->setAnchor(0.5f, 0);

  worldRankings_ = addThemeButton(app(), view(), {.id = "world rankings", .label = "World Rankings", .y = 520,
                                                  .action = [this] { chooseLeaders(); }});
  // This action captures the app alone because the cross-fade uses nothing of the scene, while the
  // one above needs the scene to reach chooseLeaders.
  quickPlay_ = addThemeButton(app(), view(), {.id = "quick play", .label = "Quick Play", .y = 660,
                                              .action = [&a = app()] { crossFadeTo(a, "scores"); }});
}

void LeaderboardsScene::didEnter(const eng::SceneParams&) { app().module<GcMultiplayer>().playerLogin(); }

void LeaderboardsScene::chooseLeaders() {
  // Android asks for the leaderboards plainly, Game Center for all-time ones; the engine's window
  // opens on the network's own default scope on both, so one call serves.
  app().services().gameNetwork().showLeaderboards();
}

void registerLeaderboardsScene(eng::App& app) {
  app.scenes().registerScene("leaderboards", [](eng::App& a) { return std::make_unique<LeaderboardsScene>(a); });
}

}  // namespace lintrel
