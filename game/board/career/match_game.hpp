#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/timers.hpp"
#include "engine/widget/button.hpp"
#include "game/board/career/event_sends.hpp"
#include "game/board/career/match_panel.hpp"
#include "game/board/career/match_rules.hpp"
#include "game/board/scene_extra.hpp"
#include "game/libraries/match_service/match_record.hpp"
#include "game/libraries/match_service/match_start.hpp"
#include "game/libraries/virariviprofile/profile_record.hpp"

namespace lintrel {

class Multiplayer2;
class CareerGame;
struct GlobalsRecord;

// One game of an online match on the career board, a single game or one turn of a turn match. The
// board plays into the match service's record, swaps live scores and the finished game's record
// with the opponent, decides and books the game or turn (Elo, counters), shows its result, and ends
// the match at the service. Made afresh for every game and every turn; the match record, with its
// turn counters, lives on in the service.
class MatchGame : public SceneExtra {
 public:
  static constexpr std::int64_t kScoreUpdateMs = 3000;
  static constexpr int kCountdownSteps = 10;
  static constexpr std::int64_t kCountdownStepMs = 1000;
  // How long a finished board waits for the opponent's record, or a turn panel for the next turn,
  // before it takes the opponent as gone: room for the other board's Bonus Stage after the last word
  // heard from it. Each word from a board still playing starts the wait for its record again.
  static constexpr std::int64_t kOpponentWaitMs = 45000;
  // While the player's game plays (paused too), an unchanged live score goes again this often, so
  // the other board, finished and waiting, hears that this one is still there.
  static constexpr std::int64_t kStillPlayingMs = 15000;

  explicit MatchGame(Multiplayer2& service);

  void built(PlayScene& scene) override;
  void entered(PlayScene& scene) override;
  void clockStarted(PlayScene& scene) override;
  void timeUp(PlayScene& scene) override;
  bool gameOver(PlayScene& scene, std::int64_t finalScore) override;
  void leavingThroughPauseMenu(PlayScene& scene) override;
  void exiting(PlayScene& scene) override;

  // --- what the match service calls
  void onOpponentMessage(const nlohmann::json& message);
  void onOpponentRecord(const nlohmann::json& record);
  void onOpponentLeft();
  void onServiceLost();

  // --- the steps, by name
  void sendScoreUpdate();
  // One board event of the kind onto the opponent's board ("sendevent", the kind as its body), when
  // the kind has a send left; true when it went.
  bool sendBoardEvent(const std::string& kind);
  EventSends& eventSends() { return *eventSends_; }
  void applyMatchResult(bool saveEnabled);
  void displayFinalSummary();
  void showTurnResult();
  void autoTurn();
  void goToNextTurn();
  void displayFinalTurnSummary();

  bool turnMatch() const;
  bool opponentGone() const { return opponentGone_; }
  bool ownGameOver() const { return ownGameOver_; }
  // The board waits, for a bounded time, on the opponent's record or on the next turn.
  bool waitingForOpponent() const { return waitTimer_ != 0; }
  const std::optional<nlohmann::json>& opponentRecord() const { return opponentRecord_; }
  MatchPanel* panel() const { return panel_.get(); }
  // The match record as this board plays it (its json form, the board's figures in it).
  nlohmann::json record() const;
  // The start this board plays, from its scene parameters.
  const std::optional<MatchStart>& start() const { return start_; }

 private:
  void showBadges();
  bool endsTheMatch(matchrules::Outcome outcome) const;
  // The end-of-match payout of a turn match (a ranked buy-in's pot, a best-of's win bonus), from the
  // sums of its turns and the turns won.
  matchrules::MatchPayout turnMatchPayout(const nlohmann::json& record, const matchrules::TurnSums& sums,
                                          long long won, bool winner) const;
  // The payout booked on the documents of the deciding turn's booking, which the caller writes, from
  // the record being booked.
  void bookFinalPayout(const nlohmann::json& record, ProfileRecord& profile, GlobalsRecord& globals);
  // Writes into the match record: what the board writes is kept by the service from turn to turn.
  void playInto(const std::function<void(nlohmann::json& record)>& write);
  void completeRecord(std::int64_t finalScore);
  void sendRecord();
  void goOnWithResult();
  void takeAbandonedRecord();
  void waitForOpponent();
  void opponentHeard();
  void opponentFellSilent();
  void endMatchAtService();
  // Pays the buy-in back; false when the match took none.
  bool refundBuyIn();
  void showFinalPanel(MatchPanelContent content);
  void startSummaryCountdown();
  void autoSummary();
  void exitGame();
  void stopTimers();
  // The board events of the match (the events controller of the board), started with play and
  // stopped at the Bonus Stage, at the end of the player's game and with the scene.
  void startEvents();
  void stopEvents();
  std::string profileName() const;
  // The first opponent of the match (an empty one when there is none).
  MatchOpponent opponentEntry() const;

  Multiplayer2& service_;
  std::optional<MatchStart> start_;
  PlayScene* scene_ = nullptr;
  CareerGame* career_ = nullptr;
  std::shared_ptr<eng::Button> opponentBadge_, ownBadge_;
  std::unique_ptr<MatchPanel> panel_;
  std::unique_ptr<EventSends> eventSends_;
  eng::TimerId scoreTimer_ = 0, turnTimer_ = 0, summaryTimer_ = 0, waitTimer_ = 0;
  int turnCountdown_ = kCountdownSteps - 1;
  int summaryCountdown_ = kCountdownSteps - 1;

  // Per-game match state.
  bool recordSent_ = false;
  bool ownGameOver_ = false;
  std::optional<nlohmann::json> opponentRecord_;
  bool opponentRecordThisTurn_ = false;
  bool opponentGone_ = false;
  bool opponentRecordRefused_ = false;
  bool resultApplied_ = false;
  bool matchEnded_ = false;   // the match is over at the service
  bool handedOver_ = false;   // the board gave way to the next turn
  bool eventsRunning_ = false;
  std::string lastScoreSent_ = "0";
  std::int64_t lastScoreSentAt_ = 0;
  long long ownSentTotal_ = 0;
  double ratingBeforeLastResult_ = 0;
  matchrules::Outcome lastOutcome_ = matchrules::Outcome::draw;
  // The turn match's payout, once booked with its deciding turn.
  std::optional<matchrules::MatchPayout> bookedPayout_;
};

}  // namespace lintrel
