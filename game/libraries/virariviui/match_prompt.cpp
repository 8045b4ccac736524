/*
 * Shows the match-found prompt on the stage's front layer and turns the player's answer, or the
 * lack of one, into calls on the match service and the three hooks. matchQueueJoinGame builds the
 * group and starts a one-second timer. From there the prompt ends through joinMatch, leaveQueue
 * (by button or when the countdown runs out) or onUserLeftRoom, and each of these goes through
 * close before it calls a hook. close ends the timer and the fade and clears group_, whose
 * presence marks the prompt as showing.
 */
#include "game/libraries/virariviui/match_prompt.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "engine/display/display_object.hpp"
#include "engine/input/touch_event.hpp"
#include "engine/display/stage.hpp"
#include "engine/native/alerts.hpp"
#include "engine/system/device.hpp"
#include "engine/widget/button.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviui/theme_button.hpp"

namespace lintrel {

namespace {
constexpr float kW = eng::Display::kContentWidth, kH = eng::Display::kContentHeight;
const eng::Color kRed{255, 0, 0, 255}, kBlue{0, 157, 255, 255};
constexpr const char* kCountdownTail = " seconds to accept invitation.";
}  // namespace

// Any type other than casual is labelled Ranked, and a game type that matches none of the four
// adds nothing. A ranked best of five gives " Ranked Best of Five", leading blank included.
std::string matchLabel(const std::string& matchType, const std::string& gameType) {
  std::string label = matchType == S_casualMatchType ? " Casual" : " Ranked";
  if (gameType == S_multiDeathMatch) label += " Death Match";
  if (gameType == S_multiBestThree) label += " Best of Three";
  if (gameType == S_multiBestFive) label += " Best of Five";
  if (gameType == S_multiBattleRoyale) label += " Battle Royale";
  return label;
}

void refundMatchFee(eng::App& app) { app.module<Multiplayer2>().refundMatchFee(); }

MatchPrompt::MatchPrompt(eng::App& app) : app_(app), owner_(app.newOwner()) {}

// Searches the match record with the player's multiplayer id, or with an empty id when there is no
// current profile. The result is a copy, so the caller holds nothing that points into the
// service's record.
MatchOpponent MatchPrompt::opponent() const {
  auto profile = app_.module<Virarivi>().getCurrentProfile();
  const MatchOpponent* found = app_.module<Multiplayer2>().matchRecord().opponentOf(profile ? profile->multiplayerId : "");
  return found ? *found : MatchOpponent{};
}

void MatchPrompt::matchQueueJoinGame(const MatchRecord& details) {
  app_.device().idleTimer = false;
  auto& sounds = app_.module<Sounds>();
  sounds.play(sounds.priorityChannel, sounds.queuePopSound);
  close();  // a prompt of an earlier room never stays under the new one
  // The text starts at 20 and the first tick comes a second later, so 19 is the first number
  // autoLeave has to show.
  autoLeaveCount = 19;
  auto& service = app_.module<Multiplayer2>();
  // Registered under the app's owner rather than this prompt's, and close does not remove it. It
  // holds a bare this, so the prompt must outlive the registration.
  service.setOnOpponentLeftRoom(eng::kAppOwner, [this] { onUserLeftRoom(); });
  const MatchOpponent opponent = this->opponent();

  auto& d = app_.display();
  auto& theme = app_.module<Theme>();
  group_ = d.newGroup(&app_.stage().front());
  group_->alpha = 0;
  auto shade = d.newRect(group_.get(), 0, 0, kW, kH);
  shade->setAnchor(0, 0);
  shade->setFillColor({0, 0, 0, 255});
  shade->alpha = 0.7f;
  shade->addTouchListener([](eng::TouchEvent&) { return true; });
  shade->addTapListener([](eng::TapEvent&) { return true; });
  auto modal = d.newImageRect(group_.get(), theme["game_modal"], kW - 100, kW - 100);
  modal->setAnchor(0.5f, 0);
  modal->x = kW / 2, modal->y = 115;
  auto question = d.newText(group_.get(), {.text = "A multiplayer opponent has been found, would you like to join the game?",
                                           .fontSize = 30, .align = eng::TextAlign::Left, .width = kW - 175,
                                           .height = 300});
  question->setAnchor(0, 0);
  question->x = 100, question->y = 190;
  auto label = d.newText(group_.get(), {.text = matchLabel(details.matchType, details.gameType),
                                        .fontSize = 30, .align = eng::TextAlign::Left});
  label->setAnchor(0, 0);
  label->x = 375, label->y = 325;
  std::string badge = opponent.badge;
  if (badge.empty()) badge = "assets/badges/unknown_badge.png";
  auto card = eng::Button::create(app_, group_.get(),
                                  {.id = "opponent", .defaultFile = badge, .overFile = badge, .width = 240,
                                   .height = 240});
  card->x = 100 + 120, card->y = 300 + 120;
  // The name stands beside the badge, under the match label: below the badge it would meet the
  // countdown and Join Game.
  auto name = d.newText(group_.get(), {.text = opponent.name, .fontSize = 30, .color = kBlue,
                                       .align = eng::TextAlign::Left});
  name->setAnchor(0, 0);
  name->x = 385, name->y = 380;  // under the match label, whose text begins with a blank
  name->name = "opponent name";
  autoLeaveText_ = d.newText(group_.get(), {.text = std::string("20") + kCountdownTail, .fontSize = 30, .color = kRed,
                                            .align = eng::TextAlign::Left, .width = kW - 125, .height = 300});
  autoLeaveText_->setAnchor(0, 0);
  autoLeaveText_->x = 100, autoLeaveText_->y = 560;
  addThemeButton(app_, *group_, {.id = "join game", .label = "Join Game", .y = 655, .width = 325, .height = 75,
                                 .action = [this] { joinMatch(); }});
  addThemeButton(app_, *group_, {.id = "leave queue", .label = "Leave Queue", .y = 765, .width = 325, .height = 75,
                                 .action = [this] { leaveQueue(); }});
  group_->toFront();

  // Twenty ticks fit the count exactly: ticks 1 to 19 show 19 down to 1, and tick 20 finds the
  // count at 0 and leaves the queue.
  autoLeaveTimer_ = app_.timers().performWithDelay(owner_, 1000, [this] { autoLeave(); }, 20);
  app_.transitions().to(owner_, group_, {.alpha = 1.0f, .time = 500, .easing = eng::Easing::OutExpo});
}

void MatchPrompt::autoLeave() {
  if (autoLeaveCount > 0) {
    if (autoLeaveText_) autoLeaveText_->setText(std::to_string(autoLeaveCount) + kCountdownTail);
    --autoLeaveCount;
    return;
  }
  leaveQueue();
}

// Settles the fee first, then closes the prompt, accepts the invitation and tells the flow. A
// balance below the fee takes the leaving path instead; a balance equal to it is enough, so 100
// points pay for a best of five.
void MatchPrompt::joinMatch() {
  if (!group_) return;  // a second tap of a closed prompt
  auto& lib = app_.module<Virarivi>();
  auto& service = app_.module<Multiplayer2>();
  const MatchRecord& details = service.matchRecord();
  const std::string gameType = details.gameType;
  double fee = 0;
  const char* ledger = "";
  if (gameType == S_multiBestFive) fee = 100, ledger = "Best of 5 Buy In Game";
  // The stake carried by the match record wins over the service's general buy-in, which is used
  // only when the record holds none.
  if (gameType == S_multiRankedBuyIn) fee = details.rankedBuyInRP.value_or(service.rpBuyIn()), ledger = "Ranked Buy In Game";
  if (fee > 0) {
    const double balance = static_cast<double>(lib.globals().rewardPointBalance);
    if (balance < fee) {
      using namespace virariviprofile;
      close();
      const bool five = gameType == S_multiBestFive;
      app_.alerts().show(five ? S_bestFiveNotEnoughLeaving_Title : S_rankedBuyInNotEnoughLeaving_Title,
                         five ? S_bestFiveNotEnoughLeaving_Message : S_rankedBuyInNotEnoughLeaving_Message,
                         {five ? S_bestFiveNotEnoughLeaving_OK : S_rankedBuyInNotEnoughLeaving_OK});
      service.leaveRoom();
      if (onMatchQueueLeave) onMatchQueueLeave();
      return;
    }
    // Paid back if the match never starts, also when this run ends before the start.
    service.payMatchFee(fee, ledger);
  }
  // Closing cancels the countdown, which could otherwise run out and leave the room just joined.
  close();
  if (!details.ownsRoom()) service.acceptInvitation();
  if (onMatchQueueAccept) onMatchQueueAccept();
  auto& solo = lib.soloPlay;
  if (solo.qdwSoloPlayInProgress) {
    // Cleared before the hook runs, so code reached from it already finds no solo game in
    // progress.
    solo.qdwSoloPlayInProgress = false;
    if (solo.qdwSoloPlayQuit) solo.qdwSoloPlayQuit();
  }
}

void MatchPrompt::leaveQueue() {
  close();
  app_.module<Multiplayer2>().leaveRoom();
  if (onMatchQueueLeave) onMatchQueueLeave();
}

void MatchPrompt::onUserLeftRoom() {
  // Holds the countdown while the alert is up, so it cannot run out and leave the queue before the
  // player has answered; close then cancels it for good.
  if (autoLeaveTimer_) app_.timers().pause(autoLeaveTimer_);
  using namespace virariviprofile;
  app_.alerts().show(S_multiOppLeaveQueue_Title, S_multiOppLeaveQueue_Message, {S_multiOppLeaveQueue_OK},
                     [this](int) {
                       close();
                       if (onMatchQueueOtherGuyLeave) onMatchQueueOtherGuyLeave();
                     });
}

// Also runs before a new prompt is built, so it must work when nothing is open: the timer and the
// group are tested before use and cleared afterwards, which leaves a second call nothing to
// remove.
void MatchPrompt::close() {
  if (autoLeaveTimer_) app_.timers().cancel(autoLeaveTimer_);
  autoLeaveTimer_ = 0;
  app_.transitions().cancelOwner(owner_);
  if (group_) group_->removeSelf();
  group_.reset();
  autoLeaveText_.reset();
}

}  // namespace lintrel
