/*
 * Attaches power-ups to a mode as a scene extra: a refill may place one, and emptied pieces,
 * pauses and the end of time are passed on to the circles.
 */
#include "game/board/modes/colorless_powerups.hpp"

#include <memory>
#include <utility>

#include "game/board/board_game.hpp"
#include "game/board/play_scene.hpp"
#include "game/board/powerup_circles.hpp"

namespace lintrel {

namespace {

// One game's power-ups: the first-refill promise and the circles with their speed-up.
class PowerupPieces : public SceneExtra {
 public:
  explicit PowerupPieces(PowerupPicker picker) : picker_(picker) {}

  void boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) override;
  void pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) override {
    circles_.fireEmptied(scene, piece, r);
  }
  void pauseChanged(PlayScene& scene, bool paused) override { circles_.pauseChanged(scene.app(), paused); }
  void timeUp(PlayScene& scene) override { circles_.timeUp(scene.game()); }

 private:
  PowerupPicker picker_;
  bool firstRefill_ = true;
  PowerupCircles circles_{{.speedup = {.rest = kSpeedupRestMs}, .noneWhileSpeedup = true}};
};

void PowerupPieces::boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) {
  BoardGame& game = scene.game();
  // The exchange comes first, so the first refill is a hit without a random draw, and it uses up
  // the promise even when mayPlace then refuses.
  const bool hit = std::exchange(firstRefill_, false) || drawChance(game.random(), kPowerupChancePercent);
  if (hit && circles_.mayPlace(game)) circles_.place(game, refilled, picker_);
}

}  // namespace

void addPowerupPieces(PlayMode& m, PowerupPicker picker) {
  // The mode keeps a maker, not an extra, so each call starts with firstRefill_ set and circles of
  // its own.
  m.sceneExtras.makers.push_back([picker] { return std::make_unique<PowerupPieces>(picker); });
}

}  // namespace lintrel
