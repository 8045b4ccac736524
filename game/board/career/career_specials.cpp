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
#include "game/board/play_scene.hpp"
#include "game/board/play_sounds.hpp"
#include "game/libraries/events/powerups.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

namespace {
constexpr const char* kZyncap = "zyncap";
constexpr const char* kSpeedup = "speedup";
constexpr std::int64_t kPlacementDelayMs = 1;
constexpr float kCapSize = 62, kCapEndSize = 20, kCapEndX = 400, kCapEndY = 1000;
constexpr std::int64_t kCapFlightMs = 500, kCapFadeMs = 500;
constexpr std::int64_t kSpeedupMs = 15000;
constexpr int kTurboRestMs = 100;
}  // namespace

// One entry of a chance set of 100 whose first `percent` entries are 1.
bool CareerGame::drawChance(int percent) { return scene_->game().random().range(1, 100) <= percent; }

// The picture changes a moment later, once every decision of the refill is made; it shows whatever
// the circle then carries.
void CareerGame::placeSpecial(const PieceRef& piece, const std::string& special) {
  piece->powerupType = special;
  scene_->app().timers().performWithDelay(scene_->game().owner(), kPlacementDelayMs, [this, piece] {
    BoardGame& g = scene_->game();
    if (piece->powerupType.empty() || piece->isEmpty() ||
        g.grid().at(piece->xPosition, piece->yPosition) != piece.get())
      return;
    g.setNewImageForPiece(piece.get(), g.mode().pictures.imageFor(piece->pieceType, piece->powerupType),
                          piece->pieceType, "alphaShow");
  });
}

void CareerGame::boardRefilled(PlayScene& scene, const std::vector<PieceRef>& refilled) {
  const bool forcedPowerup = std::exchange(forcedPowerup_, false);
  const bool forcedCap = std::exchange(forcedZyncap_, false);
  if (refilled.empty()) return;  // a drop that found no empty cell places nothing
  BoardGame& game = scene.game();
  if (game.stageState() != StageState::notstarted) return;  // none in the Bonus Stage
  auto pick = [&] {
    return refilled[static_cast<std::size_t>(game.random().range(0, static_cast<int>(refilled.size()) - 1))];
  };

  int specials = 0;
  const Grid& grid = game.grid();
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y)
      if (const GridPiece* p = grid.at(x, y); p && !p->powerupType.empty()) ++specials;
  const bool powerup = forcedPowerup || drawChance(powerupChance_);
  if (powerup && specials == 0 && !speedupTimer_)
    placeSpecial(pick(), bonuses_.speedRun ? powerups::getPowerupTypeSpeedrun(game.random())
                                           : powerups::getRandomPowerUp(game.random()));
  // A cap may take the circle the power-up just chose; several caps may stand on the board.
  if (forcedCap || drawChance(zyncapChance_)) placeSpecial(pick(), kZyncap);
}

void CareerGame::pieceReimaged(PlayScene& scene, const GridPiece& piece, const Reimage& r) {
  if (r.powerup.empty()) return;
  if (r.powerup == kZyncap) return collectCap(piece);
  if (scene.game().stageState() != StageState::notstarted || r.anim == "anomaly") return;  // it leaves unfired
  firePowerup(r.powerup, piece);
}

void CareerGame::collectCap(const GridPiece& piece) {
  eng::App& app = scene_->app();
  auto cap = app.display().newImageRect(&scene_->view(), app.module<Theme>()[kZyncap], kCapSize, kCapSize);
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

// The effects' steps belong to this game: they go when it ends.
void CareerGame::firePowerup(const std::string& powerup, const GridPiece& piece) {
  eng::App& app = scene_->app();
  BoardGame& game = scene_->game();
  const BoardPoint at = piece.home();
  const float px = static_cast<float>(at.x), py = static_cast<float>(at.y);
  if (powerup == "scissors")
    powerups::scissors(app, game.owner(), game.grid(), scene_->view(), px, py, piece.xPosition, piece.yPosition);
  else if (powerup == "fan")
    powerups::fan(app, game.owner(), game.grid(), scene_->view(), px, py, piece.xPosition, piece.yPosition);
  else if (powerup == "holepunch")
    powerups::holepunch(app, game.owner(), game.grid(), scene_->view(), px, py);
  else if (powerup == kSpeedup)
    startSpeedup();
  else
    return;
  ++powerupsFired_;
}

// 15 s of the fast board; a second speed-up only lengthens it, so the end restores what the game had
// before the first.
void CareerGame::startSpeedup() {
  eng::App& app = scene_->app();
  BoardGame& game = scene_->game();
  auto& sounds = app.module<Sounds>();
  sounds.play(sounds.priorityChannel, sounds.powerupSpeedupSound);
  app.log().debug("### sound powerupSpeedupSound");
  if (speedupTimer_) {
    app.timers().cancel(speedupTimer_);
  } else {
    beforeSpeedup_ = game.timings();
    restBeforeSpeedup_ = game.dropRest();
    eng::ImageSheet sheet{app.module<Theme>()["speedup_sheet"], 128, 128, 2};
    auto sprite = app.display().newSprite(&scene_->view(), sheet,
                                          {{.name = "run", .start = 1, .count = 2, .timeMs = 300, .loopCount = 50}});
    sprite->x = 400, sprite->y = 1280 - 120;
    sprite->name = "speedup";
    sprite->play();
    speedupSprite_ = sprite;
  }
  game.setTimings(TurboTimings);
  game.setDropRest(kTurboRestMs);
  speedupTimer_ = app.timers().performWithDelay(game.owner(), kSpeedupMs, [this] { endSpeedup(); });
}

void CareerGame::endSpeedup() {
  speedupTimer_ = 0;
  BoardGame& game = scene_->game();
  game.setTimings(beforeSpeedup_);
  game.setDropRest(restBeforeSpeedup_);
  if (speedupSprite_) speedupSprite_->removeSelf(), speedupSprite_.reset();
}

void CareerGame::pauseChanged(PlayScene& scene, bool paused) {
  auto& timers = scene.app().timers();
  for (eng::TimerId id : {speedupTimer_, shuffleTimer_}) {
    if (!id || !timers.exists(id)) continue;
    if (paused)
      timers.pause(id);
    else
      timers.resume(id);
  }
}

void CareerGame::shuffle() { powerups::morph(scene_->app(), scene_->game().grid()); }

}  // namespace lintrel
