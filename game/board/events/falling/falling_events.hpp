#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/board/board_hooks.hpp"

namespace eng {
class App;
class Group;
class Sprite;
}  // namespace eng

namespace lintrel::events {

// The falling events of one board, the asteroid and the meteor shower: rocks with bodies of their
// own that fall through a body on every cell and empty the circles they touch, at a circle's price
// each. One physics world per board, stepped once a frame by a fixed 1/30 s while the board plays,
// so the same rocks over the same board always land on the same cells. The board is reached only
// through the hooks it hands over; every timer and the frame listener belong to `owner`.
class FallingEvents {
 public:
  FallingEvents(eng::App& app, eng::Owner owner, BoardHooks& board, eng::Group& group);
  ~FallingEvents();
  FallingEvents(const FallingEvents&) = delete;
  FallingEvents& operator=(const FallingEvents&) = delete;

  // One large rock from the upper-right end of a random anti-diagonal, falling to the lower left.
  void asteroid(eng::Random& rng);
  void asteroidFrom(int col, int row);
  // Up to ten small rocks from the upper left, each let go 200 to 1000 ms after it shows; a draw
  // of a path of one cell gives none.
  void meteors(eng::Random& rng);
  void meteorFrom(int col, int row, std::int64_t releaseMs);

  // The pause panel holds the rocks where they are.
  void setPaused(bool paused) { paused_ = paused; }
  // Every rock goes, and no hit counts any more.
  void stop();

  // Rocks showing (hanging or falling), and where they show.
  std::size_t rocks() const { return rocks_.size(); }
  std::vector<eng::BodyPose> rockPlaces() const;
  const eng::PhysicsWorld& world() const { return world_; }

 private:
  struct Rock {
    std::shared_ptr<eng::Sprite> sprite;
    eng::BodyId body = 0;  // 0 while a meteor hangs before its release
    bool meteor = false;
  };
  using RockPtr = std::shared_ptr<Rock>;

  RockPtr newRock(bool meteor, float x, float y);
  void release(const RockPtr& rock);
  void step();
  void contact(eng::BodyId a, eng::BodyId b);
  // The hit handling of a cell's body: a rock on a circle empties it and costs its points; a meteor
  // is spent on the first circle it meets.
  void onEventCollision(int x, int y, RockPtr rock);
  void drop(RockPtr rock);

  eng::App& app_;
  eng::Owner owner_;
  BoardHooks& board_;
  const Grid& grid_;
  std::weak_ptr<eng::Group> group_;
  eng::PhysicsWorld world_;
  std::unordered_map<eng::BodyId, std::pair<int, int>> cellOfBody_;
  std::vector<RockPtr> rocks_;
  bool paused_ = false;
  bool stopped_ = false;
};

}  // namespace lintrel::events
