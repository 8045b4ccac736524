#include "game/board/modes/colorless_powerups.hpp"

#include <memory>
#include <utility>

#include "game/board/board_game.hpp"
#include "game/board/play_scene.hpp"
#include "game/board/powerup_circles.hpp"
#include "game/libraries/events/powerups.hpp"

namespace lintrel {

namespace {

// One game's power-ups: the first-refill promise and the speed-up under way.
class PowerupPieces : public SceneExtra {
 public:
  explicit PowerupPieces(PowerupPicker picker) : picker_(picker) {}

  void boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) override;
  void pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) override;
  void pauseChanged(PlayScene& scene, bool paused) override { speedup_.pauseChanged(scene.app(), paused); }
  // A speed-up still running ends when play does, so the Bonus Stage keeps its own pace.
  void timeUp(PlayScene& scene) override { speedup_.stop(scene.game()); }

 private:
  PowerupPicker picker_;
  bool firstRefill_ = true;
  PowerupSpeedup speedup_{{.rest = kSpeedupRestMs}};
};

void PowerupPieces::boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) {
  BoardGame& game = scene.game();
  const bool hit = std::exchange(firstRefill_, false) || drawChance(game.random(), kPowerupChancePercent);
  if (!hit || refilled.empty() || game.stageState() != StageState::notstarted || speedup_.running() ||
      circlesCarryingPowerups(game.grid()) > 0)
    return;
  const PieceRef& chosen =
      refilled[static_cast<std::size_t>(game.random().range(0, static_cast<int>(refilled.size()) - 1))];
  givePowerup(game, chosen, picker_(game.random()));
}

// The effects draw on the board's layer, so the pause menu hides them with the board.
void PowerupPieces::pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) {
  if (!r.powerupFires) return;
  BoardGame& game = scene.game();
  eng::Group& board = scene.hud().pieceLayer();
  if (r.powerup == "speedup") return speedup_.start(game, board);
  powerups::fire(scene.app(), game.owner(), game.grid(), board, r.powerup, static_cast<float>(piece.xCoords),
                 static_cast<float>(piece.yCoords), piece.xPosition, piece.yPosition);
}

}  // namespace

void addPowerupPieces(PlayMode& m, PowerupPicker picker) {
  m.sceneExtras.makers.push_back([picker] { return std::make_unique<PowerupPieces>(picker); });
}

}  // namespace lintrel
