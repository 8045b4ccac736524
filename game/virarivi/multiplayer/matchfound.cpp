/*
 * Builds the panel that sets the two players side by side and carries it to the start of the
 * match. showMatchFound clears an earlier panel, draws the new one and listens for the start; the
 * room's owner then schedules startGame, while the other side runs a timeout. Whichever side it is
 * on, the start arrives in started, which removes the panel, runs the caller's callback and
 * navigates to the board. Two owner handles split the lifetimes: one covers a single panel and is
 * cancelled with it, the other keeps the start listener across panels.
 */
#include "game/virarivi/multiplayer/matchfound.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/display/display_object.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"
#include "game/libraries/virariviui/match_prompt.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"

namespace lintrel {

namespace {
constexpr float kW = eng::Display::kContentWidth;
// The gap is measured from the middle of the screen, so card centres stand 380 apart; with cards
// 240 wide that leaves 140 between them for the "VS".
constexpr float kCardY = 560, kCardGap = 190;
}  // namespace

void addPlayerCard(eng::App& app, eng::Group& group, float x, float y, const std::string& badge,
                   const std::string& name, long long level, long long rating) {
  // An empty badge path falls back to the unknown badge, which also covers an opponent missing
  // from the record.
  const std::string picture = badge.empty() ? "assets/badges/unknown_badge.png" : badge;
  auto card = eng::Button::create(app, &group,
                                  {.id = "card " + name, .defaultFile = picture, .overFile = picture, .width = 240,
                                   .height = 240, .label = name, .labelColorDefault = {0, 157, 255, 255},
                                   .fontSize = 30, .labelYOffset = 145});
  card->x = x, card->y = y;
  // The card is a button only for its picture and label layout, so touches are turned off.
  card->setEnabled(false);
  auto& d = app.display();
  d.newText(&group, {.text = "Level: " + std::to_string(level), .x = x, .y = y + 195, .fontSize = 30});
  d.newText(&group, {.text = "Rating: " + std::to_string(rating), .x = x, .y = y + 235, .fontSize = 30});
}

std::shared_ptr<eng::Button> addMatchFoundView(eng::App& app, eng::Group& group, const MatchRecord& details,
                                               const ProfileRecord& me) {
  auto& d = app.display();
  d.newText(&group, {.text = "Match Found! ", .x = kW / 2, .y = 300, .fontSize = 50});
  d.newText(&group, {.text = matchLabel(details.matchType, details.gameType),
                     .x = kW / 2, .y = 360, .fontSize = 25});
  // opponentOf can return null; a default opponent then fills the card, so the view is still
  // built.
  const MatchOpponent* found = details.opponentOf(me.multiplayerId);
  const MatchOpponent opponent = found ? *found : MatchOpponent{};
  // The rating is rounded down to a whole number: 1234.9 shows as 1234.
  addPlayerCard(app, group, kW / 2 - kCardGap, kCardY, opponent.badge, opponent.name, opponent.level,
                static_cast<long long>(std::floor(opponent.eloRating)));
  addPlayerCard(app, group, kW / 2 + kCardGap, kCardY, me.currentBadge, virariviprofile::shownProfileName(me.name),
                virariviprofile::shownLevel(me.level), me.eloRating);
  d.newText(&group, {.text = "VS", .x = kW / 2, .y = kCardY, .font = eng::FontFace::SystemBold, .fontSize = 60});
  const bool owner = details.ownsRoom();
  const std::string boxPicture = app.module<Theme>()["menu_quickplay_button"];
  auto box = eng::Button::create(app, &group,
                                 {.id = "start box", .defaultFile = boxPicture, .overFile = boxPicture, .width = 240,
                                  .height = 240, .label = owner ? "Working..." : "Waiting...", .fontSize = 30,
                                  .labelYOffset = 80});
  box->x = kW / 2, box->y = 950;
  box->alpha = owner ? 0.5f : 0.6f;
  box->setEnabled(false);
  return box;
}

MatchFound::MatchFound(eng::App& app) : app_(app), owner_(app.newOwner()), life_(app.newOwner()) {}

MatchFound::~MatchFound() { app_.cancelOwner(life_); }

// A nonzero id alone is not enough: the timer must also still exist.
bool MatchFound::startScheduled() const { return startTimer_ != 0 && app_.timers().exists(startTimer_); }

std::shared_ptr<eng::Group> MatchFound::showMatchFound(std::function<void()> onComplete) {
  // Runs before anything is registered, because it cancels everything held by owner_, which the
  // new panel uses again.
  removeDetail();
  onComplete_ = std::move(onComplete);
  auto& d = app_.display();
  auto& service = app_.module<Multiplayer2>();
  auto profile = app_.module<Virarivi>().getCurrentProfile();
  // Without a current profile a blank record stands in, so the lookups below need no null checks.
  const ProfileRecord me = profile ? *profile : ProfileRecord{};
  const MatchRecord& details = service.matchRecord();
  if (matchFoundCleanup) matchFoundCleanup();
  if (auto heading = qdwHeadingLevelText.lock())
    heading->setText("Level " + std::to_string(virariviprofile::shownLevel(me.level)) + ": Starting Game");

  foundGroup_ = d.newGroup();
  turnButton_ = addMatchFoundView(app_, *foundGroup_, details, me);
  const bool owner = details.ownsRoom();
  const MatchOpponent* opponent = details.opponentOf(me.multiplayerId);

  // The start is heard here until a newer screen listens, even once the panel is removed.
  service.setOnStartGame(life_, [this](const MatchStart& start) { started(start); });
  if (owner) {
    // The opponent may have accepted before this panel was built, so the record is checked first
    // and the listener is set only when the acceptance is still to come.
    if (opponent && opponent->accepted)
      opponentAccepted();
    else
      service.setOnOpponentAccepted(owner_, [this] { opponentAccepted(); });
  } else {
    // The owner may never start (its device died, its start was lost): the wait ends.
    waitTimer_ = app_.timers().performWithDelay(owner_, waitLimitMs, [this] {
      // Cleared before the callback, so the id no longer names a timer that has fired.
      waitTimer_ = 0;
      if (onWaitExpired) onWaitExpired();
    });
  }
  // The scene's group is held weakly: if it is gone, the panel is still returned but stands in no
  // scene.
  if (auto view = sceneGroup.lock()) view->insert(foundGroup_);
  return foundGroup_;
}

void MatchFound::opponentAccepted() {
  // A repeated acceptance while the start is pending neither schedules a second start nor restarts
  // the delay.
  if (startTimer_) return;
  startTimer_ = app_.timers().performWithDelay(owner_, startDelayMs, [this] {
    startTimer_ = 0;
    app_.module<Multiplayer2>().startGame();
  });
}

void MatchFound::started(const MatchStart& start) {
  // removeDetail leaves onComplete_ in place, so the callback can still run after the panel is
  // gone.
  removeDetail();
  if (onComplete_) onComplete_();
  app_.module<Navigation>().navigate(scenes::careerBoard, NavOptions{.params = start.toParams()});
}

// Can be called with no panel shown: the ids are simply zeroed and a null group is skipped. life_
// is left alone, so the start listener survives.
void MatchFound::removeDetail() {
  app_.cancelOwner(owner_);  // the panel's timers and what it listens to
  startTimer_ = waitTimer_ = 0;
  if (foundGroup_) foundGroup_->removeSelf();
  foundGroup_.reset();
  turnButton_.reset();
}

}  // namespace lintrel
