#include "game/board/modes/unlocked.hpp"

#include <utility>

#include "game/board/board_game.hpp"
#include "game/board/mode_names.hpp"
#include "game/board/modes/auto_unlock.hpp"
#include "game/board/play_scene.hpp"
#include "game/board/effects/powerups.hpp"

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
  nameMode(m, {"Unlocked", "unlocked"});
  m.ruleLine = "Auto-unlock Career mode rules.";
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
  // The power-up effects act on this board through its own hooks.
  m.sceneExtras.makers = {[] { return std::make_unique<UnlockedPowerups>(); }};
  return m;
}

void UnlockedPowerups::boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) {
  BoardGame& game = scene.game();
  const bool draw = std::exchange(firstRefillPending_, false) || drawChance(game.random(), kChance);
  if (draw && circles_.mayPlace(game)) circles_.place(game, refilled, powerups::getRandomPowerUp);
}

void UnlockedPowerups::pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) {
  circles_.fireEmptied(scene, piece, r);
}

void UnlockedPowerups::timeUp(PlayScene& scene) { circles_.timeUp(scene.game()); }

void UnlockedPowerups::pauseChanged(PlayScene& scene, bool paused) { circles_.pauseChanged(scene.app(), paused); }

}  // namespace lintrel
