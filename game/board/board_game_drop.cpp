// The Unlock Switch, the drop, the refill and the drop's clear pass.
#include "game/board/board_game.hpp"
#include "game/board/board_texts.hpp"
#include "game/board/gravity.hpp"

namespace lintrel {

void BoardGame::setSwitch(UnlockSwitchState s) {
  if (!mode_.hasUnlockSwitch() || switch_ == s) return;
  switch_ = s;
  observer_->unlockSwitchChanged(s);
}

// The switch may be on again only in play and before the clock's switch-off point as it now stands.
bool BoardGame::switchMayComeBack() const {
  if (stage_ != StageState::notstarted || finished_) return false;
  return !mode_.clock.switchOffTick || clock_.count < *mode_.clock.switchOffTick + bonusTicksTotal_;
}

void BoardGame::pressUnlock() {
  if (ended_ || !mode_.hasUnlockSwitch() || switch_ != UnlockSwitchState::ready) return;
  dropGrid();
}

void BoardGame::holdUnlockSwitch() {
  if (ended_ || (switch_ != UnlockSwitchState::ready && switch_ != UnlockSwitchState::resting)) return;
  setSwitch(UnlockSwitchState::cut);
}

void BoardGame::releaseUnlockSwitch() {
  if (ended_ || switch_ != UnlockSwitchState::cut || restTimer_ || !switchMayComeBack()) return;
  setSwitch(UnlockSwitchState::ready);
}

void BoardGame::removeDropButton() { setSwitch(UnlockSwitchState::cut); }

void BoardGame::enableAfterDropDelay() {
  restTimer_ = 0;
  // Under the pause menu the switch waits for Continue.
  if (paused_ || !switchMayComeBack()) return;
  sound(BoardSound::dropSwitchEnableSound, SoundChannel::defaultGameChannel);
  // Reported even when Continue already turned it on: the switch fades in again all the same.
  switch_ = UnlockSwitchState::ready;
  observer_->unlockSwitchChanged(switch_);
}

void BoardGame::dropGrid() {
  observer_->dropStarted();
  if (stage_ == StageState::gravitystarted) {
    setStage(StageState::gravitydropstarted);
    bonusDropsLeft_ = mode_.clock.bonusStage.drops;
    bonusDropPieces_ = 0;
    observer_->bonusDropCounterToFront();
  } else if (stage_ == StageState::notstarted && mode_.hasUnlockSwitch()) {
    sound(BoardSound::dropSwitchSound, SoundChannel::defaultGameChannel);
    setSwitch(UnlockSwitchState::resting);
    // Each press rests the switch for its own full time; an earlier rest may not cut it short.
    if (restTimer_) app_.timers().cancel(restTimer_);
    restTimer_ = after(dropRest_, [this] { enableAfterDropDelay(); });
  } else if (stage_ == StageState::notstarted && mode_.drops.dropSoundWithoutSwitch) {
    sound(BoardSound::dropSwitchSound, SoundChannel::defaultGameChannel);
  }
  int empty = 0;
  for (int x = 0; x <= grid_.xSize(); ++x)
    for (int y = 0; y <= grid_.ySize(); ++y)
      if (grid_.kindAt(x, y) == PieceTypes::empty) ++empty;
  // The latest drop that finds empty cells sets the bonus; the next payout pays it once.
  if (empty > 0 && mode_.drops.pointsPerEmptyCell > 0)
    emptyCellBonus_ = static_cast<std::int64_t>(empty) * mode_.drops.pointsPerEmptyCell;
  for (const DropMove& move : planDrop(grid_)) movePieceTo(*move.piece, move.x, move.y, true, true);
  ++dropsInProgress_;
  after(timings_.refillDelay, [this] { showAfterDelay(); });
  const bool stageDrop = stageDropping_;
  after(timings_.recheckDelay, [this, stageDrop] { recheckAfterDrop(stageDrop); });
}

void BoardGame::showAfterDelay() { populateAfterClear(false); }

void BoardGame::populateAfterClear(bool) {
  int bombs = 0;
  const std::vector<Kind>& kinds =
      stage_ == StageState::gravitystarted && !mode_.drops.closingRefillKinds.empty() ? mode_.drops.closingRefillKinds
                                                                                      : mode_.drops.refillKinds;
  for (int x = 0; x <= grid_.xSize(); ++x)
    for (int y = 0; y <= grid_.ySize(); ++y) {
      GridPiece* p = grid_.at(x, y);
      if (!p || !p->isEmpty() || kinds.empty()) continue;
      Kind kind = random_.pick(kinds);
      if (mode_.drops.bombKind && kind == *mode_.drops.bombKind) {
        if (stage_ == StageState::notstarted && bombs < mode_.drops.maxBombsPerRefill)
          ++bombs;
        else
          kind = mode_.drops.bombFallbackKind;
      }
      p->pieceType = kind;
      p->toRemove = "drop";
    }
  std::vector<PieceRef> refilled;
  for (int x = 0; x <= grid_.xSize(); ++x)
    for (int y = 0; y <= grid_.ySize(); ++y) {
      PieceRef p = grid_.ref(x, y);
      if (!p || p->toRemove != "drop") continue;
      Kind kind = checkPieceType(p->pieceType, x, y, false);
      setNewImageForPiece(p.get(), imageFor(kind, *p), kind, "alphaShow", false);
      p->toRemove.reset();
      if (mode_.drops.bombKind && kind == *mode_.drops.bombKind) newBombPiece(x, y);
      refilled.push_back(std::move(p));
    }
  for (auto& extra : extras_) extra->boardRefilled(*this, refilled);
  observer_->boardRefilled(refilled);
}

void BoardGame::clearAfterDelay() { recheckAfterDrop(false); }

// In the Bonus Stage every re-check counts the stage on a switch board. An auto-unlock board drops
// by itself after every clear, so there only the stage's own drops count: the chains that were
// running at time-up finish beside the stage and are paid as in play, and each stage circle is paid
// once, through the stage total.
void BoardGame::recheckAfterDrop(bool stageDrop) {
  const bool counted = stage_ == StageState::gravitydropstarted && (!autoUnlocks() || stageDrop);
  stageRecheck_ = counted && autoUnlocks();
  int n = clearAfterMoves(true);
  stageRecheck_ = false;
  --dropsInProgress_;
  if (counted) {
    countBonusDrop(n);
    return;
  }
  std::int64_t paid = curentDropScore_ + emptyCellBonus_;
  curentDropScore_ = emptyCellBonus_ = 0;
  addToScore(paid);
  const std::string payout = mode_.drops.payoutText ? mode_.drops.payoutText(paid) : gravityBonusText(paid);
  if (!payout.empty()) updateStatusText(payout);
}

}  // namespace lintrel
