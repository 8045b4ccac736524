/*
 * Shows the page that offers a real-time or a turn-based match, under a heading with the current
 * profile's badge, name and level. create lays out the fixed parts and leaves the heading texts
 * empty; willEnter then has refreshProfile fill them. create must run first, since refreshProfile
 * writes to both texts without checking that they exist.
 */
#include "game/multiplayer/matchstyle.hpp"

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/turnmatch/turnmatch.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/profile_frame.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/nav_layout.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {
namespace {

constexpr float kHeadX = 190;  // right of the badge
// The intro text hangs from this line too, at 175 + 40 = 215, so moving the rule moves both.
constexpr float kRuleY = 175;

}  // namespace

void MatchStyleScene::create(const eng::SceneParams&) {
  auto& d = app().display();
  app().module<Analytics>().logEvent("Connection Type");
  app().module<TurnMatch>();  // loaded with the scene; nothing of it is called
  d.newImageRect(&view(), app().module<Theme>()["help_background"], eng::Display::kContentWidth,
                 eng::Display::kContentHeight)
      ->setAnchor(0, 0);
  addNavButton(app(), view(), {.pane = {.backTarget = std::string("virarivi.virariviplaytype")}});
  auto rule = d.newLine(&view(), 20, kRuleY, eng::Display::kContentWidth - 20, kRuleY);
  rule->color = {200, 30, 30, 255};
  rule->strokeWidth = 3;

  // Anchored at the top left, the name and level grow rightwards from x 190 whatever their length,
  // clear of the badge.
  name_ = d.newText(&view(), {.text = "", .x = kHeadX, .y = 40, .fontSize = 44, .align = eng::TextAlign::Left});
  name_->setAnchor(0, 0);
  level_ = d.newText(&view(), {.text = "", .x = kHeadX, .y = 100, .fontSize = 30, .align = eng::TextAlign::Left});
  level_->setAnchor(0, 0);
  auto intro = d.newText(&view(), {.text = "To queue and find an opponent immediately, choose 'Real Time.' \n\nChoose "
                                           "'Turn Based' to start a turn and let our servers find a worthy opponent, "
                                           "even if you're offline.",
                                   .x = eng::Display::kContentWidth / 2,
                                   .y = kRuleY + 40,
                                   .fontSize = 30,
                                   .align = eng::TextAlign::Left,
                                   .width = 700});
  // The top anchor lets the text grow downwards only; centred on its y, it would reach up over the
  // rule.
  intro->setAnchor(0.5f, 0);

  // Captures the App and not the scene, so the action does not depend on this scene object.
  auto toLanding = [&a = app()] { a.module<Navigation>().navigate(); };
  // A button is placed by its centre, hence the half box added to the corner: a box 200 wide at x
  // 100 would get x 200.
  realTime_ = addThemeButton(app(), view(), {.id = "real time", .label = "Real Time", .x = S_box3X + S_boxSize / 2,
                                             .y = S_box3Y + S_boxSize / 2, .width = S_boxSize, .height = S_boxSize,
                                             .action = toLanding});
  turnBased_ = addThemeButton(app(), view(), {.id = "turn based", .label = "Turn Based", .x = S_box4X + S_boxSize / 2,
                                              .y = S_box4Y + S_boxSize / 2, .width = S_boxSize, .height = S_boxSize,
                                              .action = toLanding});
}

// Refreshes on every entry, because the current profile may have changed since the last one.
void MatchStyleScene::willEnter(const eng::SceneParams&) {
  app().module<Analytics>().logEvent("Match Style");
  refreshProfile();
}

void MatchStyleScene::refreshProfile() {
  auto profile = app().module<Virarivi>().getCurrentProfile();
  // Without a profile the empty object makes the fallbacks apply: no name, and "Level 1: Match
  // Style".
  nlohmann::json p = profile ? *profile : nlohmann::json::object();
  name_->setText(textOr(p, "name", ""));
  level_->setText("Level " + std::to_string(wholeOr(p, "level", 1)) + ": Match Style");
  // The badge is made anew each time, so the old one must leave the view first or badges would
  // pile up. On the first entry there is none.
  if (badge_) badge_->removeSelf();
  badge_ = addProfileBadge(app(), view(), p);
}

void registerMatchStyleScene(eng::App& app) {
  app.scenes().registerScene(MatchStyleScene::kKey, [](eng::App& a) { return std::make_unique<MatchStyleScene>(a); });
}

}  // namespace lintrel
