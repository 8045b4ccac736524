/*
 * Lets the player choose a game type and hosts the panels that follow the choice. pick fades the
 * other boxes, slides the chosen one to the corner and then opens the setup panel; reset leaves
 * the room, removes the panels and brings the boxes back. create also hands MatchFound hooks that
 * hide and show parts of this scene. Whether the player is queued decides what happens on entry
 * and exit: a queued player's state is left alone, otherwise the screen is reset on entry and
 * cleared on exit.
 */
#include "game/virarivi/multiplayer/multiplaytype.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/display/display_object.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/analytics/analytics.hpp"
#include "game/libraries/helper/helper.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviui/career_header.hpp"
#include "game/libraries/virariviui/furniture.hpp"
#include "game/libraries/virariviui/nav_layout.hpp"
#include "game/virarivi/multiplayer/creatematch.hpp"
#include "game/virarivi/multiplayer/matchfound.hpp"

namespace lintrel {

namespace {
constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
constexpr float kRuleY = CareerHeader::kRuleY, kLowerRuleY = 955;
// Centre of the corner box: its top left corner lies 290 in from the right and bottom edges, and
// half a box is added. The invite box rests here, and the chosen box slides to the same spot.
constexpr float kCornerX = kW - 290 + S_boxSize / 2, kCornerY = kH - 290 + S_boxSize / 2;
const eng::Color kRuleRed{200, 30, 30, 255}, kBlue{0, 157, 255, 255};
const eng::Easing kEase = eng::Easing::OutExpo;
// x and y are the top left corner, and key is the theme entry of the normal picture; the pressed
// one is found under the same key with "_over" added.
struct BoxSpec {
  const char* label;
  const char* key;
  const char* gameType;
  float x, y;
};
// The order matters: a row's index is what pick receives, and it also indexes boxes_, homeX_ and
// homeY_. The loops over the boxes count to 4, so a new row needs those changed too.
const BoxSpec kBoxes[] = {
    {"Death Match", "multi_dmatch_button", S_multiDeathMatch, S_box1X, S_box1Y},
    {"Best of 3", "multi_bthree_button", S_multiBestThree, S_box2X, S_box2Y},
    {"Best of 5", "multi_bfive_button", S_multiBestFive, S_box3X, S_box3Y},
    {"Ranked Buy In", "multi_buyin_button", S_multiRankedBuyIn, S_box4X, S_box4Y},
};
}  // namespace

void MultiplayTypeScene::create(const eng::SceneParams&) {
  // Transitions and the helper timer of this scene are registered under this owner, so it must
  // exist before pick, reset or willEnter runs.
  owner_ = app().newOwner();
  auto& d = app().display();
  auto& theme = app().module<Theme>();
  header_ = CareerHeader::add(app(), view(), true);
  intro_ = d.newText(&view(), {.text = "Winning 'Best of 3' or 'Best of 5' offer the largest rewards in the game. If "
                                       "you're feeling lucky, try 'Ranked Buy In.'",
                               .x = kW / 2, .y = kRuleY + 8, .fontSize = 23, .width = 760});
  intro_->setAnchor(0.5f, 0);

  for (int i = 0; i < 4; ++i) {
    const BoxSpec& s = kBoxes[i];
    auto b = eng::Button::create(app(), &view(),
                                 {.id = s.label, .defaultFile = theme[s.key], .overFile = theme[std::string(s.key) + "_over"],
                                  .width = S_boxSize, .height = S_boxSize, .label = s.label,
                                  .labelColorDefault = kBlue, .fontSize = 30, .labelYOffset = 80,
                                  .onRelease = [this, i](eng::ButtonEvent&) {
                                    pick(i);
                                    return true;
                                  }});
    b->setPosition(s.x + S_boxSize / 2, s.y + S_boxSize / 2);
    // The centre is remembered after the half-size shift, so reset and willExit can put the box
    // back without working it out again.
    homeX_[static_cast<std::size_t>(i)] = b->x, homeY_[static_cast<std::size_t>(i)] = b->y;
    boxes_[static_cast<std::size_t>(i)] = b;
  }
  // Stays empty until the answer to requestOnline fills it in.
  online_ = d.newText(&view(), {.text = "", .x = kW / 2, .y = kLowerRuleY - 30, .fontSize = 26});
  lowerRule_ = d.newLine(&view(), 20, kLowerRuleY, kW - 20, kLowerRuleY);
  lowerRule_->color = kRuleRed, lowerRule_->strokeWidth = 3;
  invite_ = eng::Button::create(app(), &view(),
                                {.id = "use invite code", .defaultFile = theme["multi_widget_button"],
                                 .overFile = theme["multi_widget_button_over"], .width = S_boxSize,
                                 .height = S_boxSize, .label = "Use Invite Code", .labelColorDefault = kBlue,
                                 .fontSize = 30, .labelYOffset = 80, .onRelease = [this](eng::ButtonEvent&) {
                                   app().scenes().showOverlay("virarivi.multiplayer.useinvitecode",
                                                              {.isModal = true, .effect = "fade", .time = 200});
                                   return true;
                                 }});
  invite_->setPosition(kCornerX, kCornerY);
  cancel_ = eng::Button::create(app(), &view(),
                                {.id = "type cancel", .defaultFile = theme["mini_cancel"],
                                 .overFile = theme["mini_cancel_over"], .width = 60, .height = 60,
                                 .onRelease = [this](eng::ButtonEvent&) {
                                   reset(true);
                                   return true;
                                 }});
  cancel_->setPosition(kW - 123 + 30, kH - 280 + 30);
  // Hidden through alpha, not visible, so pick can fade it in; it is disabled as well until a type
  // is chosen.
  cancel_->alpha = 0;
  cancel_->setEnabled(false);
  addNavButton(app(), view());
  // An empty text that serves only as a target near the top right corner for the helper callout to
  // point at.
  anchor_ = d.newText(&view(), {.text = "", .x = kW - 110, .y = 10, .width = 100, .height = 100});
  anchor_->setAnchor(0, 0);
  if (auto* record = app().module<Helper>().record(kKey, 1)) record->setTarget(anchor_);
  app().module<MatchFound>().removeDetail();

  auto& found = app().module<MatchFound>();
  // MatchFound calls this just before it draws its panel, clearing the space the panel needs.
  // chosen_ is -1 until a first pick, hence the check before indexing.
  found.matchFoundCleanup = [this] {
    if (chosen_ >= 0) boxes_[static_cast<std::size_t>(chosen_)]->visible = false;
    cancel_->visible = false, lowerRule_->visible = false, online_->visible = false;
  };
  found.matchFoundUncleanup = [this] {
    if (chosen_ >= 0) boxes_[static_cast<std::size_t>(chosen_)]->visible = true;
    cancel_->visible = true, lowerRule_->visible = true, online_->visible = true;
  };
}

// Expects an index from 0 to 3. The slide ends 600 ms after the pick, just as the cancel button
// starts to appear, and the setup panel opens at 1000 ms when the fades finish.
void MultiplayTypeScene::pick(int index) {
  chosen_ = index;
  chosenType_ = kBoxes[index].gameType;
  auto& tr = app().transitions();
  // Only the first fade carries the completion step, so the panel is created once although four
  // objects fade. For index 0 that is box 1; for any other index it is box 0.
  bool first = true;
  auto fade = [&](const std::shared_ptr<eng::Button>& b) {
    // Drops a tween still running from reset, which would otherwise pull the alpha back towards 1.
    tr.cancelTarget(b.get());
    eng::Tween t{.alpha = 0.0f, .time = 1000, .easing = kEase};
    if (first) {
      t.onComplete = [this](eng::DisplayObject&) {
        // Runs when the fade ends. reset cancels the tweens on the boxes, including the one
        // holding this step, so backing out early also drops the pending panel.
        setIdleEnabled(false);
        online_->visible = false, invite_->visible = false;
        auto group = app().module<CreateMatch>().showCreateMatch(chosenType_);
        view().insert(group);
        // The panel was inserted last and would cover the cancel button, so the button is raised
        // above it.
        cancel_->toFront();
      };
      first = false;
    }
    tr.to(owner_, b, t);
  };
  // Disabled at once, not when the fade ends, so a second tap cannot pick another type meanwhile.
  setIdleEnabled(false);
  for (int i = 0; i < 4; ++i)
    if (i != index) fade(boxes_[static_cast<std::size_t>(i)]);
  fade(invite_);
  auto chosen = boxes_[static_cast<std::size_t>(index)];
  tr.to(owner_, chosen, {.x = kCornerX, .y = kCornerY, .time = 300, .delay = 300, .easing = kEase});
  cancel_->setEnabled(true);
  tr.to(owner_, cancel_, {.alpha = 1.0f, .time = 500, .delay = 600, .easing = kEase});
  tr.to(owner_, intro_, {.alpha = 0.0f, .time = 500, .easing = kEase});
}

void MultiplayTypeScene::setIdleEnabled(bool enabled) {
  for (auto& b : boxes_) b->setEnabled(enabled);
  invite_->setEnabled(enabled);
}

// Returns the screen to the choice of type. Leaving the room comes first, so this must not be
// called for a queued player who should stay queued.
void MultiplayTypeScene::reset(bool animated) {
  auto& service = app().module<Multiplayer2>();
  auto& panel = app().module<CreateMatch>();
  service.leaveRoom();
  panel.forgetSearchButton();
  invite_->visible = true;
  auto& tr = app().transitions();
  // Without animation the tweens still run, but for 1 ms, so their completion steps happen in both
  // cases.
  const std::int64_t quick = 1;
  setIdleEnabled(false);
  tr.cancelTarget(cancel_.get());
  tr.to(owner_, cancel_, {.alpha = 0.0f, .time = animated ? 500 : quick, .easing = kEase,
                          .onComplete = [this](eng::DisplayObject&) {
                            // The boxes become usable only once the cancel button has faded, and
                            // that button is disabled in the same step, so the two are not active
                            // together.
                            setIdleEnabled(true);
                            cancel_->setEnabled(false);
                            online_->visible = true;
                          }});
  for (int i = 0; i < 4; ++i) {
    auto& b = boxes_[static_cast<std::size_t>(i)];
    tr.cancelTarget(b.get());
    b->visible = true;
    // When animated, the chosen box starts home almost at once and the others wait 500 ms: with
    // chosen_ at 2, box 2 arrives after about 700 ms and the rest are fully visible at 1200 ms.
    tr.to(owner_, b, {.x = homeX_[static_cast<std::size_t>(i)], .y = homeY_[static_cast<std::size_t>(i)],
                      .alpha = 1.0f, .time = animated ? 700 : quick, .delay = i == chosen_ ? quick : 500,
                      .easing = kEase});
  }
  tr.cancelTarget(invite_.get());
  tr.to(owner_, invite_, {.alpha = 1.0f, .time = animated ? 700 : quick, .delay = animated ? 500 : quick,
                          .easing = kEase});
  tr.cancelTarget(intro_.get());
  tr.to(owner_, intro_, {.alpha = 1.0f, .time = 500, .easing = kEase});
  // Both panels are removed, since the player may back out during setup or after a match was
  // found.
  panel.removeDetail();
  app().module<MatchFound>().removeDetail();
}

void MultiplayTypeScene::willEnter(const eng::SceneParams&) {
  view().visible = true;
  app().module<Analytics>().logEvent("Matchtype Screeen");
  auto& service = app().module<Multiplayer2>();
  auto& found = app().module<MatchFound>();
  // Published before showMatchFound can run, because it inserts its panel into this group and
  // writes to this heading.
  found.sceneGroup = viewPtr();
  found.qdwHeadingLevelText = header_.heading;
  // A match found while the player was on another screen is shown at once, and the reset below is
  // skipped because it would leave the room.
  if (service.currentlyQueued() && service.matchFound()) {
    found.showMatchFound([this] { app().module<CreateMatch>().clearMultiplayer(); });
    return;
  }
  // Still waiting for an opponent: the view stays as the player left it, and the queue is kept.
  if (service.currentlyQueued()) return;
  refreshHeader();
  reset(false);
  requestOnline();
  scheduleHelper();
}

void MultiplayTypeScene::refreshHeader() {
  auto profile = app().module<Virarivi>().getCurrentProfile();
  header_.show(app(), view(), profile.get(), "Game Type");
}

void MultiplayTypeScene::requestOnline() {
  const bool android = app().module<Virarivi>().deviceIsAndroid();
  // The answer may come after the scene is gone, so the callback holds the text weakly and
  // captures no scene pointer.
  std::weak_ptr<eng::Text> line = online_;
  app().module<Multiplayer2>().getUsersOnline([line, android](const std::vector<std::string>& names) {
    if (auto text = line.lock())
      text->setText(std::to_string(names.size()) + (android ? " players online. Ranked requires Google Play."
                                                            : " players online. Ranked requires Game Center."));
  });
}

void MultiplayTypeScene::scheduleHelper() {
  auto& lib = app().module<Virarivi>();
  if (lib.globals().clickedShare == true) return;
  auto profile = lib.getCurrentProfile();
  const long long played = profile ? profile->multiplayerGamesPlayed : 0;
  // The hint appears after 2 games and whenever the count leaves 1 when divided by 15: at 1, 2,
  // 16, 31 and so on, but not at 0.
  if (played != 2 && played % 15 != 1) return;
  // The record is looked up when the timer fires rather than captured, and nothing opens if there
  // is none.
  app().timers().performWithDelay(owner_, 1000, [this] {
    if (auto* record = app().module<Helper>().record(kKey, 1))
      app().module<Helper>().openCallout(*record, {.isModal = true});
  });
}

void MultiplayTypeScene::willExit() {
  // A queued player may come back to this view, so neither the match setup nor the boxes are
  // touched.
  if (app().module<Multiplayer2>().currentlyQueued()) return;
  app().module<CreateMatch>().clearMultiplayer();
  // Undoes what the cleanup hook hid, so the next visit does not start with parts missing.
  for (auto& b : boxes_) b->visible = true;
  cancel_->visible = true, lowerRule_->visible = true;
  if (chosen_ >= 0) {
    auto& b = boxes_[static_cast<std::size_t>(chosen_)];
    // The tween is cancelled before the box is moved, or a slide still running would carry it away
    // from home again.
    app().transitions().cancelTarget(b.get());
    b->setPosition(homeX_[static_cast<std::size_t>(chosen_)], homeY_[static_cast<std::size_t>(chosen_)]);
  }
}

void registerMultiplayTypeScene(eng::App& app) {
  app.scenes().registerScene(MultiplayTypeScene::kKey,
                             [](eng::App& a) { return std::make_unique<MultiplayTypeScene>(a); });
}

}  // namespace lintrel
