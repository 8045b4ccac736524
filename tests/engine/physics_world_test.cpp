// The physics world: circles that fall under gravity, contacts told after the step, and the same
// paths from the same start.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_world.hpp"

namespace {

using eng::BodyType;
using eng::CircleBody;
using eng::PhysicsWorld;

TEST(PhysicsWorld, ADroppedSensorFallsThroughAKinematicCircleAndSaysSoOnce) {
  PhysicsWorld world;
  const eng::BodyId floor = world.addCircle({.type = BodyType::kinematic, .x = 100, .y = 300, .radius = 60, .density = 0});
  const eng::BodyId rock =
      world.addCircle({.type = BodyType::dynamic, .x = 100, .y = 0, .radius = 14, .sensor = true, .bullet = true});
  std::vector<std::pair<eng::BodyId, eng::BodyId>> contacts;
  world.onBeginContact = [&](eng::BodyId a, eng::BodyId b) { contacts.emplace_back(a, b); };
  for (int i = 0; i < 90; ++i) world.step(1.0 / 30);
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_TRUE((contacts[0] == std::pair{floor, rock}) || (contacts[0] == std::pair{rock, floor}));
  // 3 s of 9.8 m/s² at 30 units a metre: about 1300 units down, and nothing held it up.
  EXPECT_GT(world.pose(rock).y, 1200);
  EXPECT_FLOAT_EQ(world.pose(floor).y, 300);
}

TEST(PhysicsWorld, TheSameStartGivesTheSamePathAndAForceOffCentreTurnsTheBody) {
  auto run = [] {
    PhysicsWorld world;
    const eng::BodyId b = world.addCircle({.type = BodyType::dynamic, .x = 400, .y = 100, .radius = 70, .sensor = true});
    world.applyForce(b, -7500, 5000, 420, 100);
    std::vector<eng::BodyPose> path;
    for (int i = 0; i < 60; ++i) world.step(1.0 / 30), path.push_back(world.pose(b));
    return path;
  };
  const auto a = run(), b = run();
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x) << i;
    EXPECT_EQ(a[i].y, b[i].y) << i;
    EXPECT_EQ(a[i].rotation, b[i].rotation) << i;
  }
  EXPECT_LT(a.back().x, 400);         // pushed to the left
  EXPECT_NE(a.back().rotation, 0.f);  // and turned by the push's point
}

TEST(PhysicsWorld, ABodyTakenAwayInAContactCallIsNotToldAgain) {
  PhysicsWorld world;
  for (float x : {100.f, 110.f}) world.addCircle({.type = BodyType::kinematic, .x = x, .y = 100, .radius = 60});
  const eng::BodyId rock = world.addCircle({.type = BodyType::dynamic, .x = 105, .y = 100, .radius = 14, .sensor = true});
  int told = 0;
  world.onBeginContact = [&](eng::BodyId, eng::BodyId) {
    ++told;
    world.remove(rock);
  };
  world.step(1.0 / 30);
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(world.exists(rock));
  EXPECT_EQ(world.bodyCount(), 2u);
  world.remove(rock);  // twice is harmless
  world.applyForce(rock, 1, 1, 0, 0);
}

}  // namespace
