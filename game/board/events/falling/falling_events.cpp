/*
 * Runs rocks through a physics world that mirrors the board's cells. A draw picks an entry cell,
 * newRock shows a sprite there, and release gives it a body and one push; from then on step copies
 * the body's pose to the sprite each frame. The world reports touches to contact, which finds the
 * cell and the rock and hands them to onEventCollision to empty the circle and charge for it.
 * rocks_ holds the lasting references, and drop is the one way out of it, for spent, fallen and
 * stopped rocks alike.
 */
#include "game/board/events/falling/falling_events.hpp"

#include <algorithm>

#include "engine/core/app.hpp"
#include "engine/core/timers.hpp"
#include "engine/display/display.hpp"
#include "game/board/events/controller/event_paths.hpp"
#include "game/board/events/controller/penalty_number.hpp"

namespace lintrel::events {

namespace {
constexpr double kStepSeconds = 1.0 / 30;
constexpr float kCellRadius = 60;
constexpr int kMeteorDraws = 10;
constexpr std::int64_t kMeteorDelayUnitMs = 200;
constexpr std::int64_t kHitPenaltyMs = 800;
// Past the bottom of the screen a rock is of no more use to anyone.
constexpr float kGoneBelow = 1280 + 200;

// The frame size, the radius and the offsets are in display units. Both sheets hold five frames to
// a row (640 / 128 and 200 / 40), and the sequence plays just the first few of the 19.
struct RockLook {
  const char* sheet;
  int frame, frames, sheetWidth, sequenceFrames;
  const char* sequence;
  float radius, fromX, fromY;  // where it shows, from the centre of its first cell
  float forceX, forceY, forceAtX;
  const char* name;
};
// Starts up and to the right of its cell and is pushed left and down. The force acts 20 units
// right of the centre, so it also sets the rock turning.
constexpr RockLook kAsteroid{"assets/themes/skyscrapers/events/asteroid_sprite.png", 128, 19, 640, 5, "asteroidEvent",
                             70, 100, -100, -75, 50, 20, "asteroid"};
// Starts up and to the left and is pushed right and down through its centre, so the push gives it
// no turn.
constexpr RockLook kMeteor{"assets/themes/skyscrapers/events/meteor_sprite.png", 40, 19, 200, 3, "meteorEvent",
                           14, -200, -200, 55, 30, 0, "meteor"};
constexpr int kSequenceMs = 3000;

const RockLook& lookOf(bool meteor) { return meteor ? kMeteor : kAsteroid; }
}  // namespace

FallingEvents::FallingEvents(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group)
    : app_(app),
      owner_(owner),
      board_(board),
      grid_(board.grid()),
      group_(std::static_pointer_cast<eng::Group>(group.shared_from_this())) {
  const Grid& grid = grid_;
  // Every cell carries a body, empty or not: what stands there is looked up at the hit.
  for (int x = 0; x <= grid.xSize(); ++x)
    for (int y = 0; y <= grid.ySize(); ++y) {
      const BoardPoint c = grid.defs().centreOf(x, y);
      eng::CircleBody cell{.type = eng::BodyType::kinematic,
                           .x = static_cast<float>(c.x),
                           .y = static_cast<float>(c.y),
                           .radius = kCellRadius,
                           .density = 0,
                           .friction = 0.5f,
                           .bounce = 0.05f};
      // The map leads from a body back to its cell, and is also how contact tells a cell from a
      // rock.
      cellOfBody_.emplace(world_.addCircle(cell), std::pair{x, y});
    }
  world_.onBeginContact = [this](eng::BodyId a, eng::BodyId b) { contact(a, b); };
  app_.addFrameListener(owner_, [this] { step(); });
}

// The frame listener and the release timers capture this. The owner comes from the caller, so
// whatever else belongs to it is cancelled too.
FallingEvents::~FallingEvents() { app_.cancelOwner(owner_); }

void FallingEvents::asteroid(eng::Random& rng) {
  const std::vector<EventPath> paths = astVectors(grid_.xSize(), grid_.ySize());
  // Only the first cell of the path matters; the rock's way down is left to the physics.
  const EventPath& path = rng.pick(paths);
  asteroidFrom(path.front().first, path.front().second);
}

void FallingEvents::asteroidFrom(int col, int row) {
  const BoardPoint c = grid_.defs().centreOf(col, row);
  if (RockPtr rock = newRock(false, static_cast<float>(c.x), static_cast<float>(c.y))) release(rock);
}

void FallingEvents::meteors(eng::Random& rng) {
  const std::vector<EventPath> paths = meteorVectors(grid_.xSize(), grid_.ySize());
  for (int i = 0; i < kMeteorDraws; ++i) {
    const EventPath& path = rng.pick(paths);
    if (path.size() < 2) continue;  // a path of one cell gives no meteor
    // A draw of 3 gives 600 ms. The delay is drawn only for a path that is kept, and two draws may
    // pick the same cell, so meteors can hang on top of each other.
    meteorFrom(path.front().first, path.front().second, kMeteorDelayUnitMs * rng.range(1, 5));
  }
}

void FallingEvents::meteorFrom(int col, int row, std::int64_t releaseMs) {
  const BoardPoint c = grid_.defs().centreOf(col, row);
  RockPtr rock = newRock(true, static_cast<float>(c.x), static_cast<float>(c.y));
  if (!rock) return;
  // rocks_ keeps the rock alive, so if it is dropped before the timer fires, the lock fails and
  // nothing is released.
  std::weak_ptr<Rock> hanging = rock;
  app_.timers().performWithDelay(owner_, releaseMs, [this, hanging] {
    if (RockPtr r = hanging.lock()) {
      r->sprite->toFront();
      release(r);
    }
  });
}

FallingEvents::RockPtr FallingEvents::newRock(bool meteor, float cellX, float cellY) {
  auto group = group_.lock();
  // Null tells the caller that no rock was made, because the events have stopped or the layer is
  // gone.
  if (!group || stopped_) return nullptr;
  const RockLook& look = lookOf(meteor);
  eng::ImageSheet sheet{look.sheet, look.frame, look.frame, look.frames, look.sheetWidth};
  auto sprite = app_.display().newSprite(
      group.get(), sheet,
      {{.name = look.sequence, .start = 1, .count = look.sequenceFrames, .timeMs = kSequenceMs, .loopCount = 0}});
  sprite->x = cellX + look.fromX, sprite->y = cellY + look.fromY;
  sprite->name = look.name;
  sprite->fields["specialEventType"] = std::string(look.name);
  sprite->play();
  auto rock = std::make_shared<Rock>(Rock{.sprite = sprite, .meteor = meteor});
  rocks_.push_back(rock);
  return rock;
}

// The rock gets its body and its push; from here the world moves it.
void FallingEvents::release(const RockPtr& rock) {
  // A second release would add another body and leave the first in the world with no rock to own
  // it.
  if (stopped_ || rock->body) return;
  const RockLook& look = lookOf(rock->meteor);
  const float x = rock->sprite->x, y = rock->sprite->y;
  // The body starts where the sprite hangs. As a sensor it reports touches without being pushed
  // aside by the cells' bodies.
  rock->body = world_.addCircle(
      {.type = eng::BodyType::dynamic, .x = x, .y = y, .radius = look.radius, .sensor = true, .bullet = true});
  world_.applyForce(rock->body, look.forceX, look.forceY, x + look.forceAtX, y);
}

void FallingEvents::step() {
  if (paused_ || stopped_ || rocks_.empty()) return;
  world_.step(kStepSeconds);
  // Fallen rocks are gathered first, since drop erases from rocks_ and would upset the loop over
  // it.
  std::vector<RockPtr> fallen;
  for (const RockPtr& rock : rocks_) {
    if (!rock->body) continue;
    const eng::BodyPose p = world_.pose(rock->body);
    rock->sprite->x = p.x, rock->sprite->y = p.y, rock->sprite->rotation = p.rotation;
    if (p.y > kGoneBelow) fallen.push_back(rock);
  }
  for (const RockPtr& rock : fallen) drop(rock);
}

void FallingEvents::contact(eng::BodyId a, eng::BodyId b) {
  // The world may name the two bodies in either order, so both are tried. Two rocks touching match
  // no cell, and nothing happens.
  for (auto [cellBody, rockBody] : {std::pair{a, b}, std::pair{b, a}}) {
    auto cell = cellOfBody_.find(cellBody);
    if (cell == cellOfBody_.end()) continue;
    auto rock = std::find_if(rocks_.begin(), rocks_.end(), [&](const RockPtr& r) { return r->body == rockBody; });
    // A body that is no event rock does nothing.
    if (rock != rocks_.end()) onEventCollision(cell->second.first, cell->second.second, *rock);
    return;
  }
}

// The rock is taken by value because drop erases it from rocks_, where the caller's reference
// points.
void FallingEvents::onEventCollision(int x, int y, RockPtr rock) {
  const GridPiece* piece = grid_.at(x, y);
  if (stopped_ || !piece || piece->isEmpty()) return;  // an empty cell lets the rock fly on
  auto group = group_.lock();
  if (!group) return;
  // Dropped before anything else, so a further contact of the same meteor no longer finds it in
  // rocks_: touching two circles at once, it empties one.
  if (rock->meteor) drop(rock);  // spent on the first circle it meets; the asteroid flies on
  // Price and home are read while the circle still stands, before removePieceAt empties it.
  const int penalty = board_.qdwScorePerPiece();
  const BoardPoint home = piece->home();
  showPenalty(app_, owner_, *group, static_cast<float>(home.x), static_cast<float>(home.y), penalty, 0,
              kHitPenaltyMs);
  board_.removePieceAt(x, y, {});
  board_.qdwUpdateGameScore(-penalty);
}

// By value, since std::erase shifts the elements while comparing them, and a reference into rocks_
// would change under it. A hanging meteor has no body to remove.
void FallingEvents::drop(RockPtr rock) {
  rock->sprite->removeSelf();
  if (rock->body) world_.remove(rock->body);
  std::erase(rocks_, rock);
}

std::vector<eng::BodyPose> FallingEvents::rockPlaces() const {
  std::vector<eng::BodyPose> places;
  for (const RockPtr& rock : rocks_) places.push_back({rock->sprite->x, rock->sprite->y, rock->sprite->rotation});
  return places;
}

void FallingEvents::stop() {
  stopped_ = true;
  // Goes over a copy of the list, as each drop shortens rocks_ itself.
  for (const RockPtr& rock : std::vector<RockPtr>(rocks_)) drop(rock);
}

}  // namespace lintrel::events
