// The game clock, pausing, time-up, the Bonus Stage and the end of a game.
#include <algorithm>

#include "game/board/board_game.hpp"
#include "game/board/board_texts.hpp"

namespace lintrel {

namespace {
constexpr int kTickMs = 200;
constexpr int kTimeUpHoldMs = 2500;
constexpr int kAnnouncementMs = 800;
constexpr int kSummaryDelayMs = 1500;
}  // namespace

// The bonus ticks go into the game's own total first and are copied to the fresh ClockState,
// because the thresholds in clockTick read bonusTicksTotal_, not the copy. The timer repeats
// forever, so clockTick has to cancel it at time-up.
void BoardGame::startTimer() {
  clock_ = ClockState{};
  clock_.frontBarWidth = 802;  // the content width and 2
  bonusTicksTotal_ += mode_.clock.startingBonusTicks;
  clock_.bonusTicksTotal = bonusTicksTotal_;
  observer_->clockStarted(clock_);
  gameTimer_ = app_.timers().performWithDelay(
      owner_, kTickMs, [this](const eng::TimerEvent& ev) { clockTick(ev.count); }, eng::Timers::kForever);
}

// n is the timer's own running count. With 10 ticks booked before tick 100, this tick compares 110
// with limits raised by 10 and so decides as if nothing were booked; tick 101 compares plain 101
// with the raised limits.
void BoardGame::clockTick(int n) {
  int c = n;
  clock_.tick = n;
  clock_.blink = ClockState::Blink::none;
  clock_.frontBarWidth = std::max(0.0, clock_.frontBarWidth - mode_.clock.barStep);
  // Booked ticks raise the count and every threshold alike, so they move the thresholds from the
  // next tick on.
  if (bonusTicksPending_ > 0) {
    clock_.frontBarGreen = true;
    bonusTicksTotal_ += bonusTicksPending_;
    clock_.frontBarWidth += bonusTicksPending_ * mode_.clock.barStep;
    c = n + bonusTicksPending_;
    bonusTicksPending_ = 0;
  } else if (bonusTicksTotal_ > 0) {
    clock_.frontBarGreen = false;
  }
  clock_.count = c;
  clock_.bonusTicksTotal = bonusTicksTotal_;

  // This holds on every later tick as well; setSwitch ignores a repeated state, so the observer
  // hears of the cut once.
  if (mode_.clock.switchOffTick && c >= *mode_.clock.switchOffTick + bonusTicksTotal_) removeDropButton();
  // The first tick in here only plays the warning, and lowTimeWarned_ keeps it from sounding
  // twice. Blinking starts on a later tick, at once when the mode sets no blinkTick.
  if (c >= mode_.clock.lowTimeTick + bonusTicksTotal_) {
    if (!lowTimeWarned_) {
      sound(BoardSound::lowTimeSound, SoundChannel::defaultPriorityChannel);
      lowTimeWarned_ = true;
    } else if (c < mode_.clock.blinkTick.value_or(0) + bonusTicksTotal_) {
      // the warning waits for its own tick
    } else if (c % 5 == 4) {
      // Count 104 turns red, 108 turns back and 109 turns red again: 800 ms of red, then 200 ms of
      // normal.
      clock_.backgroundRed = true;
      clock_.blink = ClockState::Blink::toRed;
    } else if (c % 5 == 3) {
      clock_.backgroundRed = false;
      clock_.blink = ClockState::Blink::toNormal;
    }
  }
  observer_->clockTicked(clock_);

  // The comparison is strict: with 300 ticks and no bonus the game ends on tick 301.
  if (c > mode_.clock.ticks + bonusTicksTotal_) {
    app_.timers().cancel(gameTimer_);
    // Zero means no clock timer, which pause() and resume() test before they touch it.
    gameTimer_ = 0;
    observer_->clockStopped();
    endGame();
  }
}

void BoardGame::pause() {
  if (ended_ || finished_ || paused_) return;
  paused_ = true;
  if (gameTimer_) app_.timers().pause(gameTimer_);
  if (started_)
    for (auto& extra : extras_) extra->pauseChanged(*this, true);
  // The state is saved before it is overwritten, so resume() can put it back. A switch that is
  // over stays so.
  if (mode_.hasUnlockSwitch() && switch_ != UnlockSwitchState::over) {
    switchBeforePause_ = switch_;
    setSwitch(UnlockSwitchState::paused);
  }
  observer_->pauseButtonEnabled(false);
}

void BoardGame::resume() {
  if (ended_ || !paused_) return;
  paused_ = false;
  if (!started_) {  // the countdown's end starts the game
    setSwitch(switchBeforePause_);
    return;
  }
  if (gameTimer_) app_.timers().resume(gameTimer_);
  for (auto& extra : extras_) extra->pauseChanged(*this, false);
  // Only a switch still marked paused is changed, so one that went over in the meantime keeps that
  // state. A resting switch may come back ready here, ahead of its rest timer.
  if (switch_ == UnlockSwitchState::paused)
    setSwitch(switchMayComeBack() ? UnlockSwitchState::ready : switchBeforePause_);
  observer_->pauseButtonEnabled(stage_ == StageState::notstarted);
}

// A game with a Bonus Stage or a time-up hold passes through here twice: first with the stage at
// notstarted, which starts that sequence, then from its last delayed call, which reaches
// finishGame().
void BoardGame::endGame() {
  dropHeldPiece();
  if (mode_.clock.endCutsPrioritySound) observer_->prioritySoundCut();
  setSwitch(UnlockSwitchState::over);
  observer_->pauseButtonEnabled(false);
  // The extras hear this on both passes, so their handling has to bear a second call.
  for (auto& extra : extras_) extra->gameEnding(*this);
  observer_->boardMusicStopped();
  const bool intoBonusStage = mode_.clock.ending == GameEnding::timed ||
                              (mode_.clock.ending == GameEnding::finishButton && mode_.clock.bonusStage.enabled);
  if (stage_ == StageState::notstarted && intoBonusStage) {
    executeBonusStage();
    return;
  }
  finishGame();
}

void BoardGame::executeBonusStage() {
  setStage(StageState::started);
  sound(BoardSound::gameOverSound, SoundChannel::defaultPriorityChannel);
  observer_->timeUp();
  // The stage drops run on these delays until finishGame() puts the mode's own back.
  timings_ = mode_.clock.bonusStage.timings;
  if (mode_.clock.bonusStage.enabled) {
    after(mode_.clock.bonusStage.announceDelayMs, [this] { executeGravityBonus(); });
  } else {
    after(kTimeUpHoldMs, [this] {
      setStage(StageState::gravitydropended);
      endGame();
    });
  }
}

void BoardGame::executeGravityBonus() {
  // dropGrid() looks for this stage to load the number of drops and zero the piece count, so it
  // must be set before the first drop.
  setStage(StageState::gravitystarted);
  observer_->bonusStageAnnounced(mode_.clock.bonusStage.drops);
  after(kAnnouncementMs, [this] { bonusStageDrop(); });
}

void BoardGame::bonusStageDrop() {
  // dropGrid() copies the flag into its delayed re-check, so it can be cleared as soon as the call
  // returns.
  stageDropping_ = true;
  dropGrid();
  stageDropping_ = false;
}

// n is what the drop's re-check cleared. With three drops, clears of 5 and 0 stop the run with one
// drop left, which counts as cut short; clears of 5, 4 and 0 use up all three.
void BoardGame::countBonusDrop(int n) {
  bonusDropPieces_ += n;
  --bonusDropsLeft_;
  if (bonusDropsLeft_ > 0 && n > 0) {
    observer_->bonusDropCounter(std::to_string(bonusDropsLeft_));
    if (mode_.sounds.bonusStageBeeps) sound(BoardSound::countdownBeepSound, SoundChannel::defaultGameChannel);
    bonusStageDrop();
    observer_->bonusDropCounterToFront();
    return;
  }
  setStage(StageState::gravitydropended);
  // A run cut short shows its "X" until the summary comes, so the player sees it.
  const bool cutShort = bonusDropsLeft_ > 0 && mode_.clock.bonusStage.markCutShort;
  if (cutShort) observer_->bonusDropCounter(kNoMoreDropsText);
  // At 50 points a piece, 12 pieces and an empty-cell bonus of 200 pay 800. The cast comes first
  // so that the product is formed in 64 bits.
  std::int64_t points = static_cast<std::int64_t>(bonusDropPieces_) * mode_.clock.bonusStage.pointsPerPiece +
                        emptyCellBonus_;
  emptyCellBonus_ = 0;
  addToScore(points);
  const std::string payout = mode_.drops.payoutText ? mode_.drops.payoutText(points) : gravityBonusText(points);
  if (!payout.empty()) updateStatusText(payout);
  if (!cutShort) observer_->bonusDropCounterHidden();
  after(kSummaryDelayMs, [this, cutShort] {
    if (cutShort) observer_->bonusDropCounterHidden();
    endGame();
  });
}

// The score is final from here: nothing the game scheduled may change it under the summary.
void BoardGame::finishGame() {
  if (mode_.sounds.highScoreSound) sound(BoardSound::highScoreSound, SoundChannel::defaultPriorityChannel);
  timings_ = mode_.drops.timings;
  finished_ = true;
  app_.cancelOwner(owner_);
  // The cancelled timers' numbers are cleared with them, so no later test takes one for a running
  // timer.
  gameTimer_ = restTimer_ = 0;
  observer_->gameOver(score_);
}

}  // namespace lintrel
