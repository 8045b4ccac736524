// What a turn match adds to a match game: each turn's result and its panel, the countdown to the
// next turn, the hand-over through the blank scene, and the final turn summary with its payouts.
#include <algorithm>
#include <cmath>

#include "engine/core/app.hpp"
#include "engine/system/record_fields.hpp"
#include "game/board/career/match_game.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/json_values.hpp"
#include "game/libraries/match_service/multiplayer2.hpp"
#include "game/libraries/virarivi/experience_gain.hpp"
#include "game/libraries/virarivi/virarivi.hpp"
#include "game/libraries/virarivigame/keys.hpp"
#include "game/libraries/virariviprofile/keys.hpp"
#include "game/libraries/virariviui/scene_keys.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"

namespace lintrel {

namespace vg = virarivigame;
namespace vp = virariviprofile;
using matchrules::Outcome;

namespace {
constexpr const char* kTurnsWon = "turnsWon";
constexpr const char* kTurnsLost = "turnsLost";
constexpr const char* kTurnDetails = "turnDetails";
constexpr const char* kIsWinner = "isWinner";

const char* payoutLine(bool ranked) {
  return ranked ? "Ranked Buy In Game Winnings (credit)" : "Best of 5 Buy In Game Winnings (credit)";
}
}  // namespace

matchrules::MatchPayout MatchGame::turnMatchPayout(const nlohmann::json& r, const matchrules::TurnSums& sums,
                                                   long long won, bool winner) const {
  if (textOr(r, vg::gameType, "") == S_multiRankedBuyIn) {
    // A forfeit has paid the stake back already: the pot never formed.
    if (opponentGone_) return {};
    return matchrules::rankedBuyInPayout(numberOr(r, "rankedBuyInRP", 0), winner, won);
  }
  return matchrules::winBonus(sums, won);
}

// Called within the booking of the turn that ends the match, before that turn is counted in the
// record: the payout sums the turns with this one.
void MatchGame::bookFinalPayout(const nlohmann::json& r, ProfileRecord& profile, GlobalsRecord& globalsDoc) {
  const bool ranked = textOr(r, vg::gameType, "") == S_multiRankedBuyIn;
  // Read without adding the key: the record goes into the history as it stands.
  const auto earlier = r.find(kTurnDetails);
  nlohmann::json turns = earlier != r.end() && earlier->is_array() ? *earlier : nlohmann::json::array();
  turns.push_back(matchrules::turnEntry(r));
  const long long won = wholeOr(r, kTurnsWon, 0) + (lastOutcome_ == Outcome::win ? 1 : 0);
  const long long lost = wholeOr(r, kTurnsLost, 0) + (lastOutcome_ == Outcome::loss ? 1 : 0);
  const matchrules::MatchPayout payout =
      turnMatchPayout(r, matchrules::sumTurns(turns), won, opponentGone_ || won > lost);
  if (!ranked && payout.experience > 0) gainExperience(profile, payout.experience);
  if (payout.rewardPoints > 0)
    scene_->app().module<Virarivi>().addRPTransactionTo(globalsDoc, static_cast<double>(payout.rewardPoints),
                                                        payoutLine(ranked), true, true);
  bookedPayout_ = payout;
}

void MatchGame::showTurnResult() {
  if (scene_->game().stageState() == StageState::notstarted || resultApplied_) return;
  const bool ranked = service_.matchRecord().gameType == S_multiRankedBuyIn;
  applyMatchResult(!ranked);
  nlohmann::json r = record();
  long long won = wholeOr(r, kTurnsWon, 0), lost = wholeOr(r, kTurnsLost, 0);
  if (lastOutcome_ == Outcome::win) ++won;
  if (lastOutcome_ == Outcome::loss) ++lost;
  r[kTurnsWon] = won, r[kTurnsLost] = lost;
  if (!r[kTurnDetails].is_array()) r[kTurnDetails] = nlohmann::json::array();
  r[kTurnDetails].push_back(matchrules::turnEntry(r));
  service_.keepGameRecord(r);

  const long long goal = static_cast<long long>(service_.turnsToWin().value_or(0));
  if (opponentGone_ || won == goal || lost == goal) {
    displayFinalTurnSummary();
    return;
  }
  MatchPanelContent c;
  c.title = lastOutcome_ == Outcome::win ? "Victory" : lastOutcome_ == Outcome::loss ? "Defeat" : "Tie, replaying...";
  c.rows.push_back({"Turn " + std::to_string(service_.turnNumber()) + " of " +
                        std::to_string(static_cast<long long>(service_.maxTurns().value_or(0))) + " (if needed)",
                    ""});
  c.rows.push_back({"Wins / Losses:", std::to_string(won) + " / " + std::to_string(lost)});
  c.rows.push_back({"Goal:", std::to_string(goal) + " wins"});
  if (!ranked) {
    const matchrules::TurnSums sums = matchrules::sumTurns(r[kTurnDetails]);
    c.rows.push_back({"Points so far:", std::to_string(sums.points)});
    c.rows.push_back({"XP so far:", std::to_string(sums.experience)});
    c.rows.push_back({"RP so far:", std::to_string(sums.rewardPoints), true});
  }
  c.countdown = "Starting next turn in 10 seconds";
  panel_->show(c);
  turnCountdown_ = kCountdownSteps - 1;
  turnTimer_ = scene_->app().timers().performWithDelay(
      scene_->owner(), kCountdownStepMs, [this] { autoTurn(); }, kCountdownSteps);
}

void MatchGame::autoTurn() {
  if (turnCountdown_ > 0) {
    panel_->setCountdown("Starting next turn in  " + std::to_string(turnCountdown_) + " seconds.");
    --turnCountdown_;
    return;
  }
  turnTimer_ = 0;
  panel_->setCountdown("");
  turnCountdown_ = kCountdownSteps - 1;
  service_.readyForNextTurn();
  waitForOpponent();
}

// The service starts the next turn on both boards: this board gives way to a new one, built from
// nothing through the blank scene.
void MatchGame::goToNextTurn() {
  if (handedOver_ || matchEnded_ || scene_->leaving()) return;
  handedOver_ = true;
  stopTimers();
  if (panel_) panel_->hide();
  scene_->leaveFor(scenes::betweenTurns);
}

void MatchGame::displayFinalTurnSummary() {
  if (scene_->game().stageState() == StageState::notstarted) return;
  if (matchEnded_ && !opponentGone_) return;
  eng::App& app = scene_->app();
  auto& lib = app.module<Virarivi>();
  nlohmann::json r = record();
  const bool ranked = textOr(r, vg::gameType, "") == S_multiRankedBuyIn;
  const long long won = wholeOr(r, kTurnsWon, 0), lost = wholeOr(r, kTurnsLost, 0);
  const matchrules::TurnSums sums = matchrules::sumTurns(r[kTurnDetails]);
  // An opponent who left has forfeited the match.
  const bool winner = opponentGone_ || won > lost;
  r[kIsWinner] = winner;
  service_.keepGameRecord(r);

  matchrules::MatchPayout payout;
  if (bookedPayout_) {
    payout = *bookedPayout_;
  } else {
    // No deciding turn was booked here (the opponent left during a turn panel): the payout is its
    // own booking.
    payout = turnMatchPayout(r, sums, won, winner);
    if (!ranked && payout.experience > 0)
      if (ProfileRef p = lib.getCurrentProfile()) lib.addExperience(*p, payout.experience);
    if (payout.rewardPoints > 0)
      lib.handleRPTransaction(static_cast<double>(payout.rewardPoints), payoutLine(ranked), true, true);
  }

  MatchPanelContent c;
  c.title = winner ? "Victory" : "Defeat";
  c.rows.push_back({"Wins / Losses:", std::to_string(won) + " / " + std::to_string(lost)});
  c.rows.push_back({"Total Points:", addCommas(sums.points)});
  c.rows.push_back({"Win Bonus RP:", addCommas(payout.rewardPoints), true});
  ProfileRef p = lib.getCurrentProfile();
  const long long level = p ? p->level : 1;
  if (p && !ranked && level < S_MaxLevel) {
    c.rows.push_back({"Win Bonus XP:", addCommas(payout.experience)});
    c.rows.push_back({"Level Progress:", ""});
    const long long forLevel = p->experienceForLevel;
    const long long before = eng::saturatingSub(eng::saturatingSub(forLevel, sums.experience), payout.experience);
    c.levelBar = std::make_pair(levelProgressPercent(before, level), levelProgressPercent(forLevel, level));
  }
  if (p && ranked) {
    const long long now = p->eloRating;
    const long long change = now - static_cast<long long>(ratingBeforeLastResult_);
    c.rows.push_back({"Rating:", std::to_string(now) + (change >= 0 ? " (+" : " (") + std::to_string(change) + ")"});
  }
  showFinalPanel(c);
}

}  // namespace lintrel
