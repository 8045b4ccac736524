// A match game on the career board: its set-up, the live scores, the end of the player's game with
// the exchange of records, the opponent leaving, and the way out.
#include "game/board/career/match_game.hpp"

#include <regex>

#include "engine/core/app.hpp"
#include "engine/core/log.hpp"
#include "engine/display/display.hpp"
#include "engine/native/alerts.hpp"
#include "engine/system/device.hpp"
#include "game/board/career/career_game.hpp"
#include "game/board/play_exit.hpp"
#include "game/board/play_looks.hpp"
#include "game/board/play_scene.hpp"
#include "game/board/events/controller/controller.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/board/play_helper.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviprofile/dialog_strings.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviprofile/shown_profile.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"

namespace lintrel {

namespace vg = virarivigame;
namespace vp = virariviprofile;

namespace {
using namespace playlook;
// The two badges stand right of the score lines, above the bonus icons.
constexpr float kBadgeSize = 182, kBadgeY = 1072, kOpponentBadgeX = 512, kOwnBadgeX = 704;
constexpr const char* kDateTimeFormat = "%m/%d/%Y %H:%M";
constexpr const char* kUnknownBadge = "assets/badges/unknown_badge.png";
constexpr std::size_t kLongestScoreText = 15;

// The live score as shown: digits with thousands separators, nothing else and nothing long.
bool isScoreText(const std::string& text) {
  static const std::regex pattern("[0-9][0-9,]*");
  return !text.empty() && text.size() <= kLongestScoreText && std::regex_match(text, pattern);
}
}  // namespace

MatchGame::MatchGame(Multiplayer2& service) : service_(service) {}

nlohmann::json MatchGame::record() const { return service_.gameRecord(); }

void MatchGame::playInto(const std::function<void(nlohmann::json& record)>& write) {
  nlohmann::json r = record();
  write(r);
  service_.keepGameRecord(r);
}

bool MatchGame::turnMatch() const { return service_.turnsToWin().has_value(); }

MatchOpponent MatchGame::opponentEntry() const {
  const MatchOpponent* first = service_.matchRecord().firstOpponent();
  return first ? *first : MatchOpponent{};
}

std::string MatchGame::profileName() const {
  auto profile = scene_->app().module<Virarivi>().getCurrentProfile();
  return profile ? profile->name : "";
}

void MatchGame::built(PlayScene& scene) {
  scene_ = &scene;
  eng::App& app = scene.app();
  for (auto& extra : scene.extras())
    if (auto* c = dynamic_cast<CareerGame*>(extra.get())) career_ = c;
  start_ = MatchStart::fromParams(scene.params());
  if (!start_) {
    // Every screen that opens a match board hands it the start; a board without one deals its own.
    app.log().info("a match board opened without the match's start deals from a fresh seed");
    start_ = MatchStart{app.module<Virarivi>().generateGameSeed(), nlohmann::json::object(), service_.turnNumber(),
                        service_.matchRecord().gameType};
  }
  scene.game().seedDeal(start_->seed);

  scene.hud().pauseButton().visible = false;
  scene.hud().setPauseEnabled(false);
  if (auto* top = scene.hud().topLabel()) top->setText("vs:0     ");

  // The service tells this board while it lasts (it lasts as long as its scene).
  const eng::Owner board = scene.lifetime();
  service_.setGameListener(board, [this](const nlohmann::json& m) { onOpponentMessage(m); });
  service_.setEndGameListener(board, [this](const nlohmann::json& r) { onOpponentRecord(r); });
  showBadges();
  eventSends_ = std::make_unique<EventSends>(app, scene.view(), [this](const std::string& kind) {
    service_.notifyOpponent(Multiplayer2::notifications.sendEvent, kind);
  });
  service_.setOnOpponentLeftRoom(board, [this] { onOpponentLeft(); });
  service_.setOnServiceLost(board, [this] { onServiceLost(); });
  lastScoreSentAt_ = app.clock().nowMs();
  scoreTimer_ = app.timers().performWithDelay(
      scene.owner(), kScoreUpdateMs, [this] { sendScoreUpdate(); }, eng::Timers::kForever);

  auto profile = app.module<Virarivi>().getCurrentProfile();
  ratingBeforeLastResult_ = profile ? static_cast<double>(profile->eloRating) : S_newPlayerRating;
  if (turnMatch())
    service_.setOnStartNextTurn(board, [this] { goToNextTurn(); });
}

void MatchGame::entered(PlayScene& scene) {
  // The events' paths are drawn from the match's seed too, alike on both boards.
  if (auto* events = events::EventController::of(scene)) events->drawFrom(start_->seed);
  service_.setOnOpponentLeftRoom(scene.lifetime(), [this] { onOpponentLeft(); });
}

void MatchGame::showBadges() {
  eng::App& app = scene_->app();
  auto profile = app.module<Virarivi>().getCurrentProfile();
  const MatchOpponent opponent = opponentEntry();
  auto badge = [&](const std::string& id, const std::string& picture, const std::string& name, float x) {
    eng::ButtonOptions o;
    o.id = id;
    o.defaultFile = o.overFile = picture.empty() ? kUnknownBadge : picture;
    o.width = o.height = kBadgeSize;
    o.label = name, o.fontSize = 28, o.labelYOffset = kBadgeSize / 2 + 18;
    auto b = eng::Button::create(app, &scene_->view(), o);
    b->x = x, b->y = kBadgeY;
    // A name of wide letters keeps to its badge's column, clear of the other name and the edge.
    const float room = kOwnBadgeX - kOpponentBadgeX - 4;
    if (eng::Text* label = b->labelText()) label->setScale(std::min(1.0f, room / label->width()));
    b->setEnabled(false);
    return b;
  };
  opponentBadge_ = badge("opponent badge", opponent.badge, opponent.name, kOpponentBadgeX);
  ownBadge_ = badge("own badge", profile ? profile->currentBadge : "",
                    profile ? vp::shownProfileName(profile->name) : "", kOwnBadgeX);
}

// --- live scores

void MatchGame::sendScoreUpdate() {
  const std::string shown = scene_->hud().scoreText().text();
  const std::int64_t now = scene_->app().clock().nowMs();
  const bool stillPlayingDue = !ownGameOver_ && now - lastScoreSentAt_ >= kStillPlayingMs;
  if (shown == lastScoreSent_ && !stillPlayingDue) return;
  auto profile = scene_->app().module<Virarivi>().getCurrentProfile();
  service_.notifyOpponent(Multiplayer2::notifications.updateScore,
                          {{"score", shown}, {"userId", profile ? profile->multiplayerId : ""}});
  lastScoreSent_ = shown;
  lastScoreSentAt_ = now;
}

bool MatchGame::sendBoardEvent(const std::string& kind) { return eventSends_ && eventSends_->send(kind); }

void MatchGame::onOpponentMessage(const nlohmann::json& message) {
  // Only the opponent the server names speaks to this board.
  if (textOr(message, "sender", "") != opponentEntry().multiplayerUserId) return;
  opponentHeard();
  const nlohmann::json payload = message.value("payload", nlohmann::json::object());
  const nlohmann::json body = payload.is_object() ? payload.value("body", nlohmann::json()) : nlohmann::json();
  auto profile = scene_->app().module<Virarivi>().getCurrentProfile();
  if (profile && body.is_object() && textOr(body, "userId", "") == profile->multiplayerId) return;
  const std::string command = textOr(payload, "command", "");
  if (command == Multiplayer2::notifications.sendEvent) {
    if (!body.is_string() || !events::isEventKind(body.get<std::string>())) return;
    if (auto* events = events::EventController::of(*scene_); events && !ownGameOver_)
      events->receive(body.get<std::string>());
    return;
  }
  std::string score = body.is_object() ? textOr(body, "score", "0") : "0";
  if (body.is_object() && body.contains("score") && body["score"].is_number())
    score = addCommas(static_cast<long long>(wholeOr(body, "score", 0)));
  if (!isScoreText(score)) score = "0";
  if (auto* top = scene_->hud().topLabel()) top->setText("vs:" + score);
}

// --- the end of the player's game: the clock runs out, then the Bonus Stage ends

void MatchGame::clockStarted(PlayScene& scene) {
  const eng::Device& device = scene.app().device();
  playInto([&](nlohmann::json& r) {
    r[vg::startTimestamp] = device.now();
    r[vg::startTimeDate] = device.formatNow(kDateTimeFormat);
  });
  startEvents();
}

void MatchGame::timeUp(PlayScene& scene) {
  stopEvents();
  // Nothing is sent from the Bonus Stage on: the other board would play it while this one plays
  // nothing back.
  if (eventSends_) eventSends_->gameEnded();
  if (!turnMatch() && scoreTimer_) scene.app().timers().cancel(scoreTimer_), scoreTimer_ = 0;
  playInto([&](nlohmann::json& r) {
    r[vg::preliminaryScore] = scene.game().score();
    r[vg::endTimestamp] = scene.app().device().now();
  });
}

bool MatchGame::gameOver(PlayScene& scene, std::int64_t finalScore) {
  if (ownGameOver_) return true;
  eng::App& app = scene.app();
  app.module<PlayHelper>().removeSwapTargets();
  stopEvents();
  if (!turnMatch() && scoreTimer_) app.timers().cancel(scoreTimer_), scoreTimer_ = 0;
  scene.hud().pieceLayer().visible = false;
  scene.stageTexts().remove();  // the Bonus Stage's shade and lines would show through the panel
  panel_ = std::make_unique<MatchPanel>(app, scene.view(), scene.owner());
  panel_->show({.title = "Finishing Turn..."});
  completeRecord(finalScore);
  sendRecord();
  ownGameOver_ = true;
  if (eventSends_) eventSends_->gameEnded();
  // The Zyn caps collected on the board are the player's, whatever the match's result; none is a
  // credit too, which refreshes the balance tag.
  app.module<Virarivi>().addZynCaps(career_ ? career_->zyncapsCollected() : 0);
  app.module<Virarivi>().soloPlay.qdwSoloPlayInProgress = false;
  if (opponentGone_) takeAbandonedRecord();
  goOnWithResult();
  if (!resultApplied_ && !opponentGone_) {
    // A record that was refused will not come again: the opponent has nothing to send.
    if (opponentRecordRefused_ && !opponentRecord_) opponentFellSilent();
    else waitForOpponent();
  }
  return true;
}

void MatchGame::completeRecord(std::int64_t finalScore) {
  playInto([&](nlohmann::json& r) {
    writeGameFigures(r, finalScore, scene_->game().counts(), career_ ? career_->powerupsFired() : 0);
  });
}

// Once per game: the record as it stands now, before the booking adds this player's bonus points,
// is what both boards compare.
void MatchGame::sendRecord() {
  if (recordSent_) return;
  recordSent_ = true;
  ownSentTotal_ = matchrules::sentTotal(record());
  service_.sendGameChat(matchrules::chatText(record()));
}

void MatchGame::onOpponentRecord(const nlohmann::json& received) {
  eng::Log& log = scene_->app().log();
  if (opponentGone_) return;
  if (opponentRecordThisTurn_) {
    log.info("a second match record from the opponent in one game was refused");
    return;
  }
  auto accepted = matchrules::acceptOpponentRecord(received);
  if (!accepted) {
    log.info("a match record from the opponent was refused: a figure is missing, not whole or out of bounds");
    opponentRecordRefused_ = true;
    if (ownGameOver_ && !opponentRecord_) opponentFellSilent();
    return;
  }
  opponentRecord_ = std::move(*accepted);
  opponentRecordThisTurn_ = true;
  goOnWithResult();
}

// The wait for the opponent's record or for the next turn is bounded: an opponent that sends nothing
// usable in that time is taken as gone, as if it had left the room.
void MatchGame::waitForOpponent() {
  eng::Timers& timers = scene_->app().timers();
  if (waitTimer_) timers.cancel(waitTimer_);
  waitTimer_ = timers.performWithDelay(scene_->owner(), kOpponentWaitMs, [this] {
    waitTimer_ = 0;
    opponentFellSilent();
  });
}

// A board whose live score still comes is still playing (however long its pause or its bonus
// time): it is never taken as gone while it speaks.
void MatchGame::opponentHeard() {
  if (waitTimer_ && ownGameOver_ && !resultApplied_) waitForOpponent();
}

void MatchGame::opponentFellSilent() {
  if (opponentGone_ || matchEnded_ || handedOver_) return;
  scene_->app().log().info("the opponent sent nothing usable in time: taken as having left the match");
  onOpponentLeft();
}

// Either order of the two ends leads here once both records of the game are there.
void MatchGame::goOnWithResult() {
  if (!ownGameOver_ || !opponentRecord_ || resultApplied_) return;
  if (waitTimer_) scene_->app().timers().cancel(waitTimer_), waitTimer_ = 0;
  if (!turnMatch()) {
    displayFinalSummary();
    return;
  }
  if (opponentRecordThisTurn_) showTurnResult();
}

void MatchGame::takeAbandonedRecord() {
  const MatchOpponent* opponent = service_.matchRecord().firstOpponent();
  const nlohmann::json entry = opponent ? opponent->toJson() : nlohmann::json::object();
  opponentRecord_ = matchrules::abandonedOpponentRecord(record(), entry);
  opponentRecordThisTurn_ = true;
}

// --- the opponent leaves

void MatchGame::onOpponentLeft() {
  if (opponentGone_ || matchEnded_) return;
  eng::App& app = scene_->app();
  if (!ownGameOver_) scene_->pauseGame();
  for (eng::TimerId* t : {&summaryTimer_, &turnTimer_, &waitTimer_})
    if (*t) app.timers().cancel(*t), *t = 0;
  opponentGone_ = true;
  // The match is over at the service at once: nothing left pending can later be booked against
  // this player as an abandoned match.
  const bool turns = turnMatch();
  const bool turnPanelUp = resultApplied_;
  // A turn match pays its buy-in back in the write that closes it, so a crash leaves it either paid
  // back and over, or still open (counted as abandoned at the next start, its buy-in kept).
  const bool refunded = turns && refundBuyIn();
  endMatchAtService();
  if (turns) {
    // Only a match that took a buy-in speaks of paying it back.
    app.alerts().show(vp::S_multiTurnOppLeaveGame_Title,
                      refunded ? vp::S_multiTurnOppLeaveGame_Message : vp::S_multiTurnOppLeaveFreeGame_Message,
                      {vp::S_multiTurnOppLeaveGame_OK});
  } else {
    app.alerts().show(vp::S_multiOppLeaveGame_Title, vp::S_multiOppLeaveGame_Message, {vp::S_multiOppLeaveGame_OK});
  }
  if (turns && turnPanelUp) {
    // The turn was decided already: the match ends here, as a forfeit.
    displayFinalTurnSummary();
    return;
  }
  if (ownGameOver_) {
    takeAbandonedRecord();
    goOnWithResult();
  }
}

// --- the service is lost

// The service has ended the match with no winner and told the player: the board leaves at once,
// booking nothing and waiting on nothing.
void MatchGame::onServiceLost() {
  if (matchEnded_) return;
  matchEnded_ = true;
  stopEvents();
  stopTimers();
  scene_->leaveFor(scenes::matchGameType);
}

// The buy-in taken when the player accepted this match (a best of five's fee, a ranked buy-in's
// stake) comes back, exactly that amount and once; a match that took nothing pays nothing back.
bool MatchGame::refundBuyIn() { return service_.refundMatchFee(/*closingTheMatch=*/true); }

void MatchGame::endMatchAtService() {
  if (matchEnded_) return;
  matchEnded_ = true;
  service_.endMatch();
  if (opponentGone_) service_.leaveRoom();
}

// --- leaving the board

void MatchGame::leavingThroughPauseMenu(PlayScene&) {
  if (matchEnded_) return;
  service_.quitMatch();
}

void MatchGame::exiting(PlayScene& scene) {
  stopEvents();
  stopTimers();
  if (matchEnded_ || handedOver_) return;
  // Left before the match ended: the room goes with the player, so the opponent's board learns of it
  // at once; the match stays marked in progress unless the pause menu cleared that.
  service_.leaveMatch();
  scene.app().log().info("a match game was left before the match ended");
}

void MatchGame::stopTimers() {
  auto& timers = scene_->app().timers();
  for (eng::TimerId* t : {&scoreTimer_, &turnTimer_, &summaryTimer_, &waitTimer_})
    if (*t) timers.cancel(*t), *t = 0;
}

void MatchGame::startSummaryCountdown() {
  summaryCountdown_ = kCountdownSteps - 1;
  summaryTimer_ = scene_->app().timers().performWithDelay(
      scene_->owner(), kCountdownStepMs, [this] { autoSummary(); }, kCountdownSteps);
}

void MatchGame::autoSummary() {
  if (summaryCountdown_ > 0) {
    panel_->setCountdown("Opening game summary in " + std::to_string(summaryCountdown_) + " seconds.");
    --summaryCountdown_;
    return;
  }
  summaryTimer_ = 0;
  exitGame();
}

// To the game summary (or the intermission) with the match record; a won ranked buy-in opens the
// purchase history, where its winnings stand.
void MatchGame::exitGame() {
  if (scene_->leaving()) return;
  stopTimers();
  eng::App& app = scene_->app();
  auto& lib = app.module<Virarivi>();
  const nlohmann::json finished = record();
  lib.sceneHandoffs.gameDetails = finished;
  ExitRoute route = takeExitRoute(lib.sceneHandoffs, scene_->mode().exitScene);
  if (route.intermission) lib.sceneHandoffs.interstitialThisSession = true;
  std::string target = route.scene;
  if (textOr(finished, vg::gameType, "") == S_multiRankedBuyIn && isTrue(finished, "isWinner"))
    target = scenes::purchaseHistory;
  scene_->leaveFor(target, {{"gameDetails", finished}});
}

// --- board events

// The match's schedule, which either device makes from the match seed, plays from the start of play.
void MatchGame::startEvents() {
  if (eventsRunning_) return;
  auto* events = events::EventController::of(*scene_);
  if (!events) return;
  eventsRunning_ = true;
  const BuildSettings& s = scene_->app().module<Virarivi>().settings();
  events->startSchedule(
      events::scheduleForMatchSeed(start_->seed, s.normalModePlayTime, s.testMode));
}

// Nothing of the events acts once the Bonus Stage begins, the game is over or the scene goes.
void MatchGame::stopEvents() {
  if (!eventsRunning_) return;
  eventsRunning_ = false;
  if (auto* events = events::EventController::of(*scene_)) events->stop();
}

}  // namespace lintrel
