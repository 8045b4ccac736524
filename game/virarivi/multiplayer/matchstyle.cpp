/*
 * Offers two ways to be matched, each as a themed button under an introductory text. create builds
 * the fixed parts once, and willEnter refills the header from the current profile on each visit.
 * Both buttons share one action, which navigates without naming a target.
 */
#include "game/virarivi/multiplayer/matchstyle.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/turnmatch/turnmatch.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/career_header.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/nav_layout.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {
namespace {

constexpr float kRuleY = CareerHeader::kRuleY;

}  // namespace

void MatchStyleScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  app().module<Analytics>().logEvent("Connection Type");
  app().module<TurnMatch>();  // loaded with the scene; nothing of it is called
  header_ = CareerHeader::add(app(), view());
  // The back target is set explicitly to the play-type screen.
  addNavButton(app(), view(), {.pane = {.backTarget = std::string("virarivi.virariviplaytype")}});
  auto intro = d.newText(&view(), {.text = "To queue and find an opponent immediately, choose 'Real Time.' \n\nChoose "
                                           "'Turn Based' to start a turn and let our servers find a worthy opponent, "
                                           "even if you're offline.",
                                   .x = eng::Display::kContentWidth / 2,
                                   .y = kRuleY + 40,
                                   .fontSize = 30,
                                   .align = eng::TextAlign::Left,
                                   .width = 700});
  // Anchored at its top edge, the paragraph stays centred across the screen and grows downwards
  // from 40 below the rule, however many lines it wraps to.
  intro->setAnchor(0.5f, 0);

  // Captures the app rather than the scene, so the action does not depend on this object.
  auto toLanding = [&a = app()] { a.module<Navigation>().navigate(); };
  // The S_box constants give a top left corner and buttons are placed by their centre, hence the
  // added half size: a corner at 100 with a size of 200 gives a centre at 200.
  realTime_ = addThemeButton(app(), view(), {.id = "real time", .label = "Real Time", .x = S_box3X + S_boxSize / 2,
                                             .y = S_box3Y + S_boxSize / 2, .width = S_boxSize, .height = S_boxSize,
                                             .action = toLanding});
  turnBased_ = addThemeButton(app(), view(), {.id = "turn based", .label = "Turn Based", .x = S_box4X + S_boxSize / 2,
                                              .y = S_box4Y + S_boxSize / 2, .width = S_boxSize, .height = S_boxSize,
                                              .action = toLanding});
}

void MatchStyleScene::willEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("Match Style");
  refreshProfile();
}

// Run on entry rather than in create, so a profile changed since the last visit is shown. The
// header receives a null pointer when there is no profile.
void MatchStyleScene::refreshProfile() {
  auto profile = app().module<Virarivi>().getCurrentProfile();
  header_.show(app(), view(), profile.get(), "Match Style");
}

void registerMatchStyleScene(eng::App& app) {
  // Only the factory is stored here; the scene is made when the manager calls it.
  app.scenes().registerScene(MatchStyleScene::kKey, [](eng::App& a) { return std::make_unique<MatchStyleScene>(a); });
}

}  // namespace lintrel
