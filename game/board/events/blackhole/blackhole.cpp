/*
 * Opens a black hole on one cell and runs it wholly on tweens set up within a single call. The
 * circles in reach leave the grid at once, but their points are charged later, when each copy
 * reaches the centre, so grid and score change at different moments. Those copies arrive after
 * 4600 to 6100 ms, while the hole still grows until 6500 ms and then shrinks for 2000 ms. What the
 * tweens need later is captured by value, apart from the app and the board, which must outlive the
 * owner's tweens.
 */
#include "game/board/events/blackhole/blackhole.hpp"

#include <array>
#include <string>

#include "engine/core/app.hpp"
#include "engine/core/transitions.hpp"
#include "engine/display/display.hpp"
#include "game/board/events/controller/penalty_number.hpp"

namespace lintrel::events {

namespace {
constexpr const char* kHoleImage = "assets/themes/skyscrapers/events/black_hole.png";
constexpr int kReach = 2;  // the square around the centre
constexpr float kHoleSize = 200, kCopySize = 110, kCopyAlpha = 0.6f;
constexpr std::int64_t kSpinMs = 2000, kGrowMs = 6500, kShrinkMs = 2000, kCopyFadeMs = 1500, kPullMs = 4000,
                       kPenaltyMs = 500;
constexpr int kSpins = 15;
constexpr float kPullTurn = 1400, kShrinkTurn = 720;
constexpr std::array<std::int64_t, 4> kPullDelays{600, 1200, 1800, 2100};
constexpr std::array<std::int64_t, 3> kPenaltyDelays{400, 800, 1200};

// The upper end of range counts, hence N - 1: four delays give the indices 0 to 3.
template <std::size_t N>
std::int64_t drawn(eng::Random& rng, const std::array<std::int64_t, N>& from) {
  return from[static_cast<std::size_t>(rng.range(0, N - 1))];
}

// A whole turn every 2 s, again and again, until the hole stops growing.
void spin(eng::App& app, eng::Owner owner, const std::shared_ptr<eng::DisplayObject>& hole, int left) {
  if (left <= 0) return;
  eng::Tween turn;
  turn.rotation = 360, turn.time = kSpinMs;
  // The angle goes back to 0 before the next turn, since each tween aims at 360 and would
  // otherwise have no way left to go.
  turn.onComplete = [&app, owner, left](eng::DisplayObject& o) {
    o.rotation = 0;
    spin(app, owner, o.shared_from_this(), left - 1);
  };
  app.transitions().to(owner, hole, turn);
}
}  // namespace

// The column is drawn before the row, in separate statements, so a seeded generator gives the same
// cell each time.
void blackhole(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, eng::Random& rng) {
  const Grid& grid = board.grid();
  const int col = static_cast<int>(rng.range(0, grid.xSize()));
  const int row = static_cast<int>(rng.range(0, grid.ySize()));
  blackholeAt(app, owner, board, group, rng, col, row);
}

void blackholeAt(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group, eng::Random& rng, int col,
                 int row) {
  const Grid& grid = board.grid();
  // A centre off the board does nothing; a centre near the edge still works, as the loop below
  // skips cells that hold no piece.
  if (!grid.onBoard(col, row)) return;
  const BoardPoint centre = grid.defs().centreOf(col, row);
  const float cx = static_cast<float>(centre.x), cy = static_cast<float>(centre.y);

  auto hole = app.display().newImageRect(&group, kHoleImage, 1, 1);
  hole->x = cx, hole->y = cy;
  hole->name = "black hole";
  spin(app, owner, hole, kSpins);
  eng::Tween grow;
  grow.width = grow.height = kHoleSize, grow.time = kGrowMs, grow.easing = eng::Easing::OutExpo;
  grow.onComplete = [&app, owner](eng::DisplayObject& o) {
    // Fifteen turns would last 30 s, so the spin is still running when the growth ends at 6500 ms.
    // It has to be cancelled here, or it would fight the shrink over the rotation.
    app.transitions().cancelTarget(&o);
    eng::Tween shrink;
    shrink.width = shrink.height = 1, shrink.rotation = kShrinkTurn, shrink.time = kShrinkMs;
    shrink.easing = eng::Easing::OutExpo;
    shrink.onComplete = [](eng::DisplayObject& gone) { gone.removeSelf(); };
    app.transitions().to(owner, o.shared_from_this(), shrink);
  };
  app.transitions().to(owner, hole, grow);

  // Read once, so every circle of this hole costs the same even if the board's price changes
  // before the copies arrive.
  const int penalty = board.qdwScorePerPiece();
  // Held weakly so that a pending tween does not keep the layer alive.
  std::weak_ptr<eng::DisplayObject> shownOn = group.shared_from_this();
  for (int x = col - kReach; x <= col + kReach; ++x)
    for (int y = row - kReach; y <= row + kReach; ++y) {
      const GridPiece* piece = grid.at(x, y);
      if (!piece || piece->isEmpty()) continue;
      // The home and the picture's name are taken before removePieceAt empties the piece.
      const BoardPoint home = piece->home();
      auto copy = app.display().newImageRect(&group, "assets/game/piece_" + piece->pieceType + ".png", kCopySize,
                                             kCopySize);
      copy->x = static_cast<float>(home.x), copy->y = static_cast<float>(home.y);
      copy->name = "swallowed circle";
      eng::Tween dim;
      dim.alpha = kCopyAlpha, dim.time = kCopyFadeMs;
      app.transitions().to(owner, copy, dim);
      board.removePieceAt(x, y, {.animation = "none"});

      eng::Tween pull;
      pull.x = cx, pull.y = cy, pull.width = pull.height = 0, pull.rotation = kPullTurn;
      // A pull with a delay of 600 ms starts while the 1500 ms dimming still runs; the two tweens
      // change different properties, so they can overlap.
      pull.delay = drawn(rng, kPullDelays), pull.time = kPullMs, pull.easing = eng::Easing::InExpo;
      // Drawn now and not on arrival, so the generator is used in cell order and is not needed
      // after the call returns.
      const std::int64_t penaltyDelay = drawn(rng, kPenaltyDelays);
      pull.onComplete = [&app, &board, owner, shownOn, cx, cy, penalty, penaltyDelay](eng::DisplayObject& o) {
        o.removeSelf();
        auto shown = shownOn.lock();
        if (!shown) return;  // the board has gone
        board.qdwUpdateGameScore(-penalty);
        showPenalty(app, owner, static_cast<eng::Group&>(*shown), cx, cy, penalty, penaltyDelay, kPenaltyMs);
      };
      app.transitions().to(owner, copy, pull);
    }
  // The circles go into the hole, not over it.
  hole->toFront();
}

}  // namespace lintrel::events
