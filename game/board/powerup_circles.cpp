/*
 * Handles a power-up from its placement on a refilled circle to its effect. place picks a circle
 * and givePowerup marks it; when that circle is emptied, fireEmptied starts the effect. The
 * speed-up runs here, on a timer that saves and restores the game's pace, and the other effects
 * are passed to powerups::fire. Timers are made under the game's owner.
 */
#include "game/board/powerup_circles.hpp"

#include "engine/core/app.hpp"
#include "engine/core/random.hpp"
#include "engine/display/display.hpp"
#include "game/board/board_game.hpp"
#include "game/board/board_observer.hpp"
#include "game/board/play_scene.hpp"
#include "game/board/effects/powerups.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel {

namespace {
constexpr std::int64_t kPictureDelayMs = 1;
constexpr float kSpriteX = 400, kSpriteY = 1280 - 120;
}  // namespace

std::string powerupPieceImage(std::string_view kind, std::string_view powerup) {
  return pieceImageFor(powerup.empty() ? std::string(kind) : std::string(kind) + "_" + std::string(powerup));
}

// Zyn caps count as well, because their mark sits in the same powerupType field; one on the board
// is enough for mayPlace to refuse.
int circlesCarryingPowerups(const Grid& grid) {
  int n = 0;
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y)
      if (const GridPiece* p = grid.at(x, y); p && !p->powerupType.empty()) ++n;
  return n;
}

// With percent at 30, draws of 1 to 30 succeed and 31 to 100 fail; 0 never succeeds and 100 always
// does.
bool drawChance(eng::Random& random, int percent) { return random.range(1, 100) <= percent; }

// An empty list would ask for the range 0 to -1, so callers must rule it out first, as place does.
const PieceRef& pickRefilled(eng::Random& random, const std::vector<PieceRef>& refilled) {
  return refilled[static_cast<std::size_t>(random.range(0, static_cast<int>(refilled.size()) - 1))];
}

void givePowerup(BoardGame& game, const PieceRef& piece, const std::string& powerup) {
  // Set before the timer, so a count of the grid made in the meantime already includes this
  // circle.
  piece->powerupType = powerup;
  game.app().timers().performWithDelay(game.owner(), kPictureDelayMs, [&game, piece] {
    // By now the circle may have lost its power-up, been emptied, or left its cell to another
    // piece; a new picture would then be wrong. Type and power-up are read here rather than
    // captured, so a change within the delay is shown.
    if (piece->powerupType.empty() || piece->isEmpty() ||
        game.grid().at(piece->xPosition, piece->yPosition) != piece.get())
      return;
    game.setNewImageForPiece(piece.get(), game.mode().pictures.imageFor(piece->pieceType, piece->powerupType),
                             piece->pieceType, "alphaShow");
  });
}

void PowerupSpeedup::start(BoardGame& game, eng::Group& group) {
  eng::App& app = game.app();
  if (settings_.sound) {
    auto& sounds = app.module<Sounds>();
    sounds.play(sounds.priorityChannel, sounds.powerupSpeedupSound);
    app.log().debug("### sound powerupSpeedupSound");
  }
  // A restart only replaces the timer: picked up at 0 s and again at 10 s, the speed-up ends at 25
  // s. Saving the pace again here would store the turbo timings as the ones to restore.
  if (timer_) {
    app.timers().cancel(timer_);
  } else {
    before_ = game.timings();
    restBefore_ = game.dropRest();
    eng::ImageSheet sheet{app.module<Theme>()["speedup_sheet"], 128, 128, 2};
    // 50 loops of 300 ms make 15000 ms, the length of one run.
    auto sprite =
        app.display().newSprite(&group, sheet, {{.name = "run", .start = 1, .count = 2, .timeMs = 300, .loopCount = 50}});
    sprite->x = kSpriteX, sprite->y = kSpriteY;
    sprite->name = "speedup";
    sprite->play();
    sprite_ = sprite;
  }
  game.setTimings(TurboTimings);
  if (settings_.rest) game.setDropRest(*settings_.rest);
  timer_ = app.timers().performWithDelay(game.owner(), kRunMs, [this, &game] { end(game); });
}

void PowerupSpeedup::stop(BoardGame& game) {
  // Without a run, before_ and restBefore_ hold no saved pace, so end must not write them to the
  // game.
  if (!timer_) return;
  game.app().timers().cancel(timer_);
  end(game);
}

// Reached from the timer or from stop. The rest is written back even when the settings left it
// alone, so a change made to it during the run is lost.
void PowerupSpeedup::end(BoardGame& game) {
  timer_ = 0;
  game.setTimings(before_);
  game.setDropRest(restBefore_);
  if (sprite_) sprite_->removeSelf(), sprite_.reset();
}

void PowerupSpeedup::pauseChanged(eng::App& app, bool paused) {
  if (!timer_ || !app.timers().exists(timer_)) return;
  if (paused)
    app.timers().pause(timer_);
  else
    app.timers().resume(timer_);
}

bool PowerupCircles::mayPlace(const BoardGame& game) const {
  return game.stageState() == StageState::notstarted && circlesCarryingPowerups(game.grid()) == 0 &&
         !(settings_.noneWhileSpeedup && speedup_.running());
}

void PowerupCircles::place(BoardGame& game, const std::vector<PieceRef>& refilled, const Picker& pick) {
  if (refilled.empty()) return;
  // The circle is drawn before the power-up, from the same random source; swapping the two would
  // change the results for a given sequence.
  const PieceRef& chosen = pickRefilled(game.random(), refilled);
  givePowerup(game, chosen, pick(game.random()));
}

bool PowerupCircles::fireEmptied(PlayScene& scene, const GridPiece& piece, const Reimage& r) {
  // A false here leaves Zyn caps to the board, and covers circles emptied without the right to
  // fire.
  if (!r.powerupFires || r.powerup == kZyncapPowerup) return false;
  BoardGame& game = scene.game();
  eng::Group& layer = scene.hud().pieceLayer();
  if (r.powerup == "speedup") {
    speedup_.start(game, layer);
    return true;
  }
  const BoardPoint at = piece.home();
  // The effects' steps belong to this game: they go when it ends.
  return powerups::fire(scene.app(), game.owner(), game.hooks(), layer, r.powerup, static_cast<float>(at.x),
                        static_cast<float>(at.y), piece.xPosition, piece.yPosition);
}

}  // namespace lintrel
