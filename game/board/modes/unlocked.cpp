#include "game/board/modes/unlocked.hpp"

#include <utility>

#include "game/board/board_game.hpp"
#include "game/board/modes/auto_unlock.hpp"
#include "game/board/play_scene.hpp"
#include "game/libraries/events/powerups.hpp"

namespace lintrel {

// Rows in Step order: E, W, N, S, NE, NW, SE, SW.
const PieceTypeDirections& unlockedDirections() {
  static const PieceTypeDirections table{{{
      {"1", "4"},
      {"1", "4"},
      {"3", "4"},
      {"3", "4"},
      {"2", "4"},
      {"2", "4"},
      {"2", "4"},
      {"2", "4"},
  }}};
  return table;
}

PlayMode unlockedPlayMode() {
  PlayMode m = autoUnlockPlayMode();
  m.sceneKey = "playunlocked";
  m.title = "Challenge Mode: Unlocked";
  m.ruleLine = "Auto-unlock Career mode rules.";
  m.scoreKey = "scoresunlocked";
  m.shareKey = "unlocked";
  m.analyticsEvent = "Quick Play Unlocked";
  m.countsAsQuickPlay = false;
  m.soloPlayHooks = false;
  m.deal.kinds = {"1", "2", "3"};
  // Each of the three kinds one chance in three, from a list of 36; "4" comes only in the Bonus Stage.
  m.drops.refillKinds.clear();
  for (int i = 0; i < 12; ++i) m.drops.refillKinds.insert(m.drops.refillKinds.end(), {"1", "2", "3"});
  m.drops.closingRefillKinds = {"1", "2", "3", "4"};
  m.drops.dropSoundWithoutSwitch = true;
  m.moves.rule = directionCheckedMove(unlockedDirections());
  m.pictures.imageFor = powerupPieceImage;
  m.pictures.emptyCellTiles = true;
  m.pictures.emptiedPicturesSpin = false;
  m.sounds.countdownBeeps = false;
  m.sounds.pauseClicks = false;
  m.sounds.bonusStageBeeps = false;
  m.sounds.highScoreSound = false;
  m.sceneExtras.makers = {[] { return std::make_unique<UnlockedPowerups>(); }};
  return m;
}

void UnlockedPowerups::boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) {
  BoardGame& game = scene.game();
  const bool draw = std::exchange(firstRefillPending_, false) || drawChance(game.random(), kChance);
  if (!draw || refilled.empty() || game.stageState() != StageState::notstarted) return;
  if (circlesCarryingPowerups(game.grid()) > 0) return;  // one at a time
  const PieceRef& chosen =
      refilled[static_cast<std::size_t>(game.random().range(0, static_cast<int>(refilled.size()) - 1))];
  givePowerup(game, chosen, powerups::getRandomPowerUp(game.random()));
}

// An emptied power-up fires while the clock runs; one emptied after time-up, or stripped by a
// re-roll, leaves unfired.
void UnlockedPowerups::pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) {
  BoardGame& game = scene.game();
  if (r.powerup.empty() || game.stageState() != StageState::notstarted || r.anim == "anomaly") return;
  if (r.powerup == "speedup") return speedup_.start(game, scene.view());
  const BoardPoint at = piece.home();
  powerups::fire(scene.app(), game.owner(), game.grid(), scene.view(), r.powerup, static_cast<float>(at.x),
                 static_cast<float>(at.y), piece.xPosition, piece.yPosition);
}

// A speed-up still running ends at time-up, so the Bonus Stage keeps its own pace.
void UnlockedPowerups::timeUp(PlayScene& scene) { speedup_.stop(scene.game()); }

void UnlockedPowerups::pauseChanged(PlayScene& scene, bool paused) { speedup_.pauseChanged(scene.app(), paused); }

}  // namespace lintrel
