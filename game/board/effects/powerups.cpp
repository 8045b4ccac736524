/*
 * Runs the power-ups that act on the board: fire picks one by name, and each shows its picture in
 * the group and changes the board through BoardHooks once a timer or transition has run. Scissors
 * choose their circles at the start and clear them when the blades arrive, while the fan looks for
 * its neighbours only when it blows. The callbacks hold the board by reference, so it must still
 * exist when they run.
 */
#include "game/board/effects/powerups.hpp"

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "game/libraries/sounds/sounds.hpp"
#include "game/libraries/theme.hpp"

namespace lintrel::powerups {

namespace {
constexpr float kPieceSize = 128;
constexpr std::int64_t kStartMs = 1;
constexpr std::int64_t kCutMs = 1200;
constexpr std::int64_t kFanBlowMs = 200, kFanHoldMs = 2000, kFanFadeMs = 500;
constexpr float kFanThrow = 300;
constexpr std::int64_t kPunchHoldMs = 1500, kPunchFadeMs = 500;

// The member pointer chooses the sound to play; name serves only the log.
void sound(eng::App& app, eng::Sound Sounds::*which, const char* name) {
  auto& sounds = app.module<Sounds>();
  sounds.play(sounds.priorityChannel, sounds.*which);
  app.log().debug(std::string("### sound ") + name);
}

// Pays for a circle and empties it, at the cell where it stands now.
void destroy(BoardHooks& board, const GridPiece& piece, const RemovePieceOptions& how) {
  // A circle can be emptied between the moment it was picked and this call; without this test it
  // would be paid for again.
  if (piece.isEmpty()) return;
  const int x = piece.xPosition, y = piece.yPosition;
  board.powerupScore(x, y);
  board.removePieceAt(x, y, how);
}

std::shared_ptr<eng::Sprite> sheetSprite(eng::App& app, eng::Group& group, const char* key, int frames, int cycleMs,
                                         int loops) {
  eng::ImageSheet sheet{app.module<Theme>()[key], static_cast<int>(kPieceSize), static_cast<int>(kPieceSize), frames};
  eng::SpriteSequence run{.name = "play", .start = 1, .count = frames, .timeMs = cycleMs, .loopCount = loops};
  auto sprite = app.display().newSprite(&group, sheet, {run});
  sprite->play();
  return sprite;
}

struct Cutter {
  const char* sheet;
  int dx, dy;
};
constexpr std::array<Cutter, 4> kCutters{{{"scissors_west_sheet", -1, 0},
                                          {"scissors_east_sheet", 1, 0},
                                          {"scissors_north_sheet", 0, -1},
                                          {"scissors_south_sheet", 0, 1}}};
}  // namespace

std::string getRandomPowerUp(eng::Random& rng) {
  static const std::array<const char*, 3> kinds{"scissors", "fan", "speedup"};
  // range takes in both ends, so 0, 1 and 2 cover the three kinds.
  return kinds[static_cast<std::size_t>(rng.range(0, 2))];
}

std::string getPowerupTypeSpeedrun(eng::Random& rng) { return rng.range(0, 1) == 0 ? "scissors" : "fan"; }

void scissors(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, float px, float py, int col,
              int row) {
  sound(app, &Sounds::powerupScissorsSound, "powerupScissorsSound");
  // A weak reference, so that the waiting timer does not keep the group of a closed screen alive.
  std::weak_ptr<eng::DisplayObject> where = group.shared_from_this();
  app.timers().performWithDelay(owner, kStartMs, [&app, owner, &board, where, px, py, col, row] {
    auto shown = where.lock();
    if (!shown) return;  // the screen has gone
    auto& target = static_cast<eng::Group&>(*shown);
    const Grid& grid = board.grid();
    for (const Cutter& c : kCutters) {
      std::vector<PieceRef> cut;
      // Starts beside the power-up, so its own cell is not cut. From column 2, row 3, the west
      // blade takes (1, 3) and then (0, 3), and flies to the place of the last one.
      for (int x = col + c.dx, y = row + c.dy; grid.onBoard(x, y); x += c.dx, y += c.dy)
        if (const PieceRef& p = grid.ref(x, y)) cut.push_back(p);
      if (cut.empty()) continue;  // the power-up stood on this edge
      // Four loops of 300 ms fill the 1200 ms of kCutMs.
      auto sprite = sheetSprite(app, target, c.sheet, 2, 300, 4);
      sprite->x = px, sprite->y = py;
      sprite->name = c.sheet;
      BoardPoint last = cut.back()->home();
      eng::Tween t;
      if (c.dx != 0) t.x = static_cast<float>(last.x);
      else t.y = static_cast<float>(last.y);
      t.time = kCutMs, t.easing = eng::Easing::OutExpo;
      // cut holds the circle records and not their cells, so a circle that has dropped elsewhere
      // during the 1200 ms is cleared where it then stands.
      t.onComplete = [&board, cut](eng::DisplayObject& o) {
        o.removeSelf();
        for (const PieceRef& p : cut) destroy(board, *p, {.animation = "powerup"});
      };
      app.transitions().to(owner, sprite, t);
    }
  });
}

namespace {
// The fan's cell bursts: a copy of the picture standing there now grows and fades, so a circle that
// fell into the cell meanwhile stays on the board, whole and playable.
void burstFanCell(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, int col, int row,
                  std::function<void()> then) {
  const Grid& grid = board.grid();
  const GridPiece* here = grid.at(col, row);
  // Without a picture there is nothing to burst, but then() must still run or the neighbours would
  // not be blown away.
  if (!here || here->imagePath.empty()) return then();
  const float size = static_cast<float>(grid.defs().pieceSize);
  auto burst = app.display().newImageRect(&group, here->imagePath, size, size);
  BoardPoint at = here->home();
  burst->x = static_cast<float>(at.x), burst->y = static_cast<float>(at.y);
  burst->name = "fan burst";
  eng::Tween grow;
  grow.xScale = grow.yScale = 2, grow.alpha = 0, grow.time = kFanBlowMs;
  grow.onComplete = [then = std::move(then)](eng::DisplayObject& o) {
    o.removeSelf();
    then();
  };
  app.transitions().to(owner, burst, grow);
}
}  // namespace

void fan(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, float px, float py, int col, int row) {
  auto sprite = sheetSprite(app, group, "fan_sheet", 3, 200, 0);
  sprite->x = px, sprite->y = py;
  sprite->name = "fan_sheet";
  sound(app, &Sounds::powerupFanSound, "powerupFanSound");
  eng::Tween fade;
  // The fan is gone after 2500 ms. The blow comes much sooner, at about 201 ms: 1 ms of timer and
  // 200 ms of burst.
  fade.alpha = 0, fade.delay = kFanHoldMs, fade.time = kFanFadeMs;
  fade.onComplete = [](eng::DisplayObject& o) { o.removeSelf(); };
  app.transitions().to(owner, sprite, fade);
  // The grid is read when the blow comes, so the circles hit are those standing around the cell at
  // that moment, not those there when the power-up fired.
  auto blow = [&board, col, row] {
    static constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& [dx, dy] : kAround) {
      const GridPiece* p = board.grid().at(col + dx, row + dy);
      if (!p) continue;
      BoardPoint home = p->home();
      // The throw goes 300 units along each axis: from home (400, 500), the up-right neighbour is
      // sent to (700, 200).
      std::pair<int, int> away{static_cast<int>(home.x + dx * kFanThrow), static_cast<int>(home.y + dy * kFanThrow)};
      destroy(board, *p, {.fanTarget = away});
    }
  };
  std::weak_ptr<eng::DisplayObject> where = group.shared_from_this();
  app.timers().performWithDelay(owner, kStartMs, [&app, owner, &board, where, col, row, blow] {
    auto shown = where.lock();
    if (!shown) return;  // the screen has gone
    burstFanCell(app, owner, board, static_cast<eng::Group&>(*shown), col, row, blow);
  });
}

void morph(BoardHooks& board) {
  const Grid& grid = board.grid();
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      const PieceRef& p = grid.ref(x, y);
      if (!p || p->isEmpty()) continue;
      // The cell is emptied and then filled again through the same record; the drawn piece only
      // lends its kind.
      board.removePieceAt(x, y, {.animation = "anomaly"});
      PieceRef drawn = board.getRandomPiece(x, y);
      if (!drawn) return;  // the board has gone
      board.setNewImageForPiece(p, "assets/game/piece_" + drawn->pieceType + ".png", drawn->pieceType, "alphaShow", false);
    }
  // Called once after the whole board has changed, so that lines are judged on the new kinds and
  // not among half-changed cells.
  board.clearAfterMoves(false, true);
}

void holepunch(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, float px, float py) {
  auto punch = app.display().newImageRect(&group, app.module<Theme>()["holepunch"], kPieceSize, kPieceSize);
  punch->x = px, punch->y = py;
  eng::Tween fade;
  fade.alpha = 0, fade.delay = kPunchHoldMs, fade.time = kPunchFadeMs;
  // morph runs 2000 ms after the start: 1500 ms held and 500 ms fading.
  fade.onComplete = [&board](eng::DisplayObject& o) {
    o.removeSelf();
    morph(board);
  };
  app.transitions().to(owner, punch, fade);
}

// Tells the caller whether the power-up was started here. getRandomPowerUp can also give
// "speedup", for which this function starts nothing and returns false.
bool fire(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, const std::string& powerup, float px,
          float py, int col, int row) {
  if (powerup == "scissors")
    scissors(app, owner, board, group, px, py, col, row);
  else if (powerup == "fan")
    fan(app, owner, board, group, px, py, col, row);
  else if (powerup == "holepunch")
    holepunch(app, owner, board, group, px, py);
  else
    return false;
  return true;
}

}  // namespace lintrel::powerups
