// The career board's special circles: a refill may turn one refilled circle into a power-up piece
// and one into a Zyn-cap piece. Emptied, a cap flies off and counts for the game; a power-up fires
// while the clock runs, unless a re-roll ("anomaly") strips it.
#include <string>
#include <utility>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "game/board/board_game.hpp"
#include "game/board/career/career_game.hpp"
#include "game/board/powerup_circles.hpp"
#include "game/board/play_scene.hpp"
#include "game/board/play_sounds.hpp"
#include "game/board/effects/powerups.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

namespace {
constexpr float kCapSize = 62, kCapEndSize = 20, kCapEndX = 400, kCapEndY = 1000;
constexpr std::int64_t kCapFlightMs = 500, kCapFadeMs = 500;
}  // namespace

void CareerGame::boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) {
  const bool forcedPowerup = std::exchange(forcedPowerup_, false);
  const bool forcedCap = std::exchange(forcedZyncap_, false);
  if (refilled.empty()) return;  // a drop that found no empty cell places nothing
  BoardGame& game = scene.game();
  if (game.stageState() != StageState::notstarted) return;  // none in the Bonus Stage

  const bool powerup = forcedPowerup || drawChance(game.random(), powerupChance_);
  if (powerup && circles_.mayPlace(game))
    circles_.place(game, refilled, bonuses_.speedRun ? powerups::getPowerupTypeSpeedrun : powerups::getRandomPowerUp);
  // A cap may take the circle the power-up just chose; several caps may stand on the board.
  if (forcedCap || drawChance(game.random(), zyncapChance_))
    givePowerup(game, pickRefilled(game.random(), refilled), kZyncapPowerup);
}

void CareerGame::pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) {
  if (r.powerup == kZyncapPowerup) return collectCap(piece);
  if (circles_.fireEmptied(scene, piece, r)) ++powerupsFired_;
}

void CareerGame::collectCap(const GridPiece& piece) {
  eng::App& app = scene_->app();
  auto cap = app.display().newImageRect(&scene_->view(), app.module<Theme>()[kZyncapPowerup], kCapSize, kCapSize);
  BoardPoint home = piece.home();
  cap->x = static_cast<float>(home.x), cap->y = static_cast<float>(home.y);
  cap->name = "zyn cap";
  eng::Tween flight;
  flight.x = kCapEndX, flight.y = kCapEndY, flight.width = flight.height = kCapEndSize, flight.time = kCapFlightMs;
  flight.onComplete = [this, &app](eng::DisplayObject& o) {
    playZyncapEarnedSound(app);
    collectZynCap();
    eng::Tween fade;
    fade.alpha = 0, fade.time = kCapFadeMs;
    fade.onComplete = [](eng::DisplayObject& d) { d.removeSelf(); };
    app.transitions().to(scene_->owner(), o.shared_from_this(), fade);
  };
  app.transitions().to(scene_->owner(), cap, flight);
}

void CareerGame::pauseChanged(PlayScene& scene, bool paused) {
  circles_.pauseChanged(scene.app(), paused);
  auto& timers = scene.app().timers();
  if (!shuffleTimer_ || !timers.exists(shuffleTimer_)) return;
  if (paused)
    timers.pause(shuffleTimer_);
  else
    timers.resume(shuffleTimer_);
}

void CareerGame::shuffle() { powerups::morph(scene_->game().hooks()); }

}  // namespace lintrel
