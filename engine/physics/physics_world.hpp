#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

using BodyId = std::uint64_t;

enum class BodyType { staticBody, kinematic, dynamic };

// One circle body, in content units (y down, like the screen).
struct CircleBody {
  BodyType type = BodyType::dynamic;
  float x = 0, y = 0;
  float radius = 1;
  float density = 1, friction = 0.2f, bounce = 0;
  bool sensor = false;  // reports contacts, pushes nothing
  bool bullet = false;  // continuous collision detection
};

struct BodyPose {
  float x = 0, y = 0;
  float rotation = 0;  // degrees, clockwise on screen
};

// Rigid bodies and their contacts over Box2D. Content units are turned into metres at 30 units a
// metre, gravity pulls down at 9.8 m/s², and the world moves only when stepped, so a world stepped
// the same way from the same bodies gives the same paths on every run.
class PhysicsWorld {
 public:
  static constexpr float kUnitsPerMetre = 30;
  static constexpr float kGravity = 9.8f;  // metres a second, downwards

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  BodyId addCircle(const CircleBody& body);
  // Unknown or removed bodies are ignored.
  void remove(BodyId id);
  bool exists(BodyId id) const;
  std::size_t bodyCount() const;
  // A force (newtons) at a point (content units) for the next step only, as the world's forces go.
  void applyForce(BodyId id, float fx, float fy, float atX, float atY);
  BodyPose pose(BodyId id) const;
  void moveTo(BodyId id, float x, float y);

  // Advances the world by seconds; the contacts that began are reported afterwards, in the order
  // they began, so that a listener may add or remove bodies.
  void step(double seconds);
  std::function<void(BodyId a, BodyId b)> onBeginContact;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
