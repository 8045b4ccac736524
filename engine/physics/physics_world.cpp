/*
 * Keeps circle bodies in a Box2D world under ids of its own, turning content units into metres on
 * the way in and back on the way out. Each body carries its id as user data, so a contact noted
 * while Box2D steps is stored as a pair of ids, not pointers. step() then hands the pairs to
 * onBeginContact once the world may be changed again.
 */
#include "engine/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <unordered_map>
#include <utility>

namespace eng {

namespace {
constexpr int kVelocityIterations = 8, kPositionIterations = 3;
constexpr float kRadiansToDegrees = 57.29577951308232f;

b2Vec2 metres(float x, float y) { return {x / PhysicsWorld::kUnitsPerMetre, y / PhysicsWorld::kUnitsPerMetre}; }

b2BodyType typeOf(BodyType t) {
  switch (t) {
    case BodyType::staticBody: return b2_staticBody;
    case BodyType::kinematic: return b2_kinematicBody;
    case BodyType::dynamic: break;
  }
  return b2_dynamicBody;
}
}  // namespace

// Box2D reports contacts in the middle of its step, when bodies may not be touched: they are kept
// and told once the step is over.
struct PhysicsWorld::Impl : b2ContactListener {
  // Y grows downwards in metres too, as metres() flips nothing, so a downward pull is positive.
  b2World world{b2Vec2(0, kGravity)};
  std::unordered_map<BodyId, b2Body*> bodies;
  BodyId nextId = 1;
  std::vector<std::pair<BodyId, BodyId>> begun;

  Impl() { world.SetContactListener(this); }
  void BeginContact(b2Contact* contact) override {
    begun.emplace_back(static_cast<BodyId>(contact->GetFixtureA()->GetBody()->GetUserData().pointer),
                       static_cast<BodyId>(contact->GetFixtureB()->GetBody()->GetUserData().pointer));
  }
  b2Body* find(BodyId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second;
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Detached first: begun is destroyed before world, which must not call back into it during the
// teardown.
PhysicsWorld::~PhysicsWorld() { impl_->world.SetContactListener(nullptr); }

BodyId PhysicsWorld::addCircle(const CircleBody& c) {
  b2BodyDef def;
  def.type = typeOf(c.type);
  def.position = metres(c.x, c.y);
  def.bullet = c.bullet;
  // Ids start at 1 and only count up, so an id kept after remove() does not come to mean a newer
  // body.
  const BodyId id = impl_->nextId++;
  def.userData.pointer = static_cast<uintptr_t>(id);
  b2Body* body = impl_->world.CreateBody(&def);
  b2CircleShape shape;
  shape.m_radius = c.radius / kUnitsPerMetre;
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.density = c.density;
  fixture.friction = c.friction;
  fixture.restitution = c.bounce;
  fixture.isSensor = c.sensor;
  body->CreateFixture(&fixture);
  impl_->bodies.emplace(id, body);
  return id;
}

void PhysicsWorld::remove(BodyId id) {
  auto it = impl_->bodies.find(id);
  if (it == impl_->bodies.end()) return;
  impl_->world.DestroyBody(it->second);
  impl_->bodies.erase(it);
}

bool PhysicsWorld::exists(BodyId id) const { return impl_->find(id) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }

void PhysicsWorld::applyForce(BodyId id, float fx, float fy, float atX, float atY) {
  // True wakes a sleeping body, which would otherwise ignore the force.
  if (b2Body* b = impl_->find(id)) b->ApplyForce(b2Vec2(fx, fy), metres(atX, atY), true);
}

BodyPose PhysicsWorld::pose(BodyId id) const {
  b2Body* b = impl_->find(id);
  // An unknown id gives an all-zero pose, just like a body at the origin; exists() tells them
  // apart.
  if (!b) return {};
  const b2Vec2 p = b->GetPosition();
  return {p.x * kUnitsPerMetre, p.y * kUnitsPerMetre, b->GetAngle() * kRadiansToDegrees};
}

void PhysicsWorld::moveTo(BodyId id, float x, float y) {
  if (b2Body* b = impl_->find(id)) b->SetTransform(metres(x, y), b->GetAngle());
}

void PhysicsWorld::step(double seconds) {
  impl_->world.Step(static_cast<float>(seconds), kVelocityIterations, kPositionIterations);
  // Walked from a local list, so a listener that steps the world again cannot alter it under the
  // loop; clear() leaves the moved-from member surely empty.
  std::vector<std::pair<BodyId, BodyId>> begun = std::move(impl_->begun);
  impl_->begun.clear();
  for (const auto& [a, b] : begun) {
    // An earlier listener call may have taken a body away.
    if (!exists(a) || !exists(b)) continue;
    if (onBeginContact) onBeginContact(a, b);
  }
}

}  // namespace eng
