// Constant forces and effectors.
#include "engine/physics/AreaEffector.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PointEffector.h"
#include "physics_test_support.h"

using namespace physics_test;

// The force is set once and never added again by the test, so the speed grows only if the
// component applies it in each step.
TEST_F(PhysicsFixture, ConstantForceActsInEveryStep) {
  Node* n = box("part", {0, 0}, {1, 1}, BodyType::Dynamic, 2);
  body(n)->setGravityScale(0);
  auto* cf = n->addComponent<ConstantForce>();
  cf->setForce({4, 0});
  steps(10);  // a = 2 for 0.2 s
  EXPECT_NEAR(body(n)->velocity().x, 0.4f, 1e-3f);
  cf->setForce({0, 0});
  cf->setTorque(1);
  steps(10);
  // The speed must neither grow nor fade: the old force is gone and nothing brakes the body.
  EXPECT_NEAR(body(n)->velocity().x, 0.4f, 1e-3f);
  // For a solid 1 x 1 box of mass 2 the inertia is 2 x (1 + 1) / 12 = 1/3. A torque of 1 for 0.2 s
  // then gives 0.6 rad/s, about 34 degrees/s, so the bound of 1 fits an angular velocity in
  // degrees.
  EXPECT_GT(body(n)->angularVelocity(), 1);
}

namespace {

struct PointCase {
  const char* name;
  EffectorMode mode;
  float distance;
  // Stored as a positive amount; the test negates it because the shard sits on the +x side and is
  // drawn toward 0.
  float expectedPull;  // velocity gained toward the source in one step
};

class PointEffectorModes : public PhysicsFixture, public ::testing::WithParamInterface<PointCase> {};

}  // namespace

TEST_P(PointEffectorModes, PullsTowardTheSource) {
  const PointCase& pc = GetParam();
  Node* hole = scene.createNode("hole");
  auto* area = hole->addComponent<CircleCollider>();
  area->setRadius(10);
  area->setTrigger(true);
  area->setUsedByEffector(true);
  auto* fx = hole->addComponent<PointEffector>();
  // A negative magnitude pulls toward the source, a positive one would push away.
  fx->setForceMagnitude(-100);
  fx->setForceMode(pc.mode);
  fx->setForceTarget(EffectorTarget::Body);
  Node* shard = box("shard", {pc.distance, 0}, {0.2f, 0.2f}, BodyType::Dynamic, 1);
  body(shard)->setGravityScale(0);
  // One step only: once the shard moves, its distance and with it the force would change in the
  // two inverse modes.
  steps(1);
  // At distance 4 and mass 1, inverseSquared gives 100 / 16 = 6.25, times 0.02 s = 0.125. The
  // tolerance is 1% of the expected value, so the weakest case is checked as strictly as the
  // strongest.
  EXPECT_NEAR(body(shard)->velocity().x, -pc.expectedPull, pc.expectedPull * 0.01f);
  EXPECT_NEAR(body(shard)->velocity().y, 0, 1e-3f);
}

// |F| = 100 x {1, 1/d, 1/d^2}; dv = F / m x 0.02.
INSTANTIATE_TEST_SUITE_P(Modes, PointEffectorModes,
                         ::testing::Values(PointCase{"constant", EffectorMode::Constant, 4, 2.0f},
                                           PointCase{"inverseLinear", EffectorMode::InverseLinear, 4, 0.5f},
                                           PointCase{"inverseSquared", EffectorMode::InverseSquared, 4, 0.125f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of the three boxes in the zone differs in one respect: the shard fits mask and type, the
// brick has the wrong layer, and the last has the right layer but is kinematic. A wrong velocity
// therefore points to the filter that failed.
TEST_F(PhysicsFixture, EffectorMaskAndBodyTypeChooseTheTargets) {
  Layers::setName(1, "shards1");
  Layers::setName(2, "building1");
  Node* zone = scene.createNode("zone");
  zone->setRotation(90);
  auto* area = zone->addComponent<BoxCollider>();
  area->setSize({20, 20});
  area->setTrigger(true);
  auto* fx = zone->addComponent<AreaEffector>();
  fx->setForceMagnitude(50);
  fx->setForceAngle(0);  // along the node's right axis: turned to +y
  fx->setUseColliderMask(true);
  fx->setColliderMask(Layers::mask({"shards1"}));
  fx->setForceTarget(EffectorTarget::Body);
  Node* shard = box("shard", {1, 0}, {0.5f, 0.5f});
  shard->setLayer(1);
  Node* brick = box("brick", {-1, 0}, {0.5f, 0.5f});
  brick->setLayer(2);
  Node* fixed = box("fixed", {3, 0}, {0.5f, 0.5f}, BodyType::Kinematic);
  fixed->setLayer(1);
  for (Node* n : {shard, brick}) body(n)->setGravityScale(0);
  steps(1);
  // 50 x 0.02 s at mass 1 gives 1.0, all of it along +y because the zone is turned by 90 degrees.
  EXPECT_NEAR(body(shard)->velocity().y, 1.0f, 1e-3f);
  EXPECT_NEAR(body(shard)->velocity().x, 0, 1e-3f);
  EXPECT_EQ(body(brick)->velocity(), Vec2{});
  EXPECT_EQ(body(fixed)->velocity(), Vec2{});
  fx->setUseGlobalAngle(true);  // world +x now
  // With all bits set, -1 lets every layer through, so the brick is pushed from now on as well.
  fx->setColliderMask(-1);
  steps(1);
  EXPECT_NEAR(body(shard)->velocity().x, 1.0f, 1e-3f);
  EXPECT_NEAR(body(brick)->velocity().x, 1.0f, 1e-3f);
  zone->setActive(false);  // switched off by deactivating its node
  steps(1);
  // Had the effector acted once more, this would read 2.0.
  EXPECT_NEAR(body(shard)->velocity().x, 1.0f, 1e-3f);
}

TEST_F(PhysicsFixture, AnEffectorWithForcePerMassMovesHeavyAndLightTargetsAlike) {
  Node* zone = scene.createNode("zone");
  auto* area = zone->addComponent<BoxCollider>();
  area->setSize({20, 20});
  area->setTrigger(true);
  auto* fx = zone->addComponent<AreaEffector>();
  fx->setForceMagnitude(50);
  fx->setForceAngle(90);
  fx->setForceTarget(EffectorTarget::Body);
  fx->setForcePerMass(true);
  Node* light = box("light", {-2, 0}, {0.5f, 0.5f}, BodyType::Dynamic, 1);
  // Taken as a plain force, 50 would give this box only 50 / 40 x 0.02 = 0.025, far from the 1.0
  // expected of both.
  Node* heavy = box("heavy", {2, 0}, {0.5f, 0.5f}, BodyType::Dynamic, 40);
  for (Node* n : {light, heavy}) body(n)->setGravityScale(0);
  steps(1);  // 50 units/s^2 for one 0.02 s step, whatever the mass
  EXPECT_NEAR(body(light)->velocity().y, 1.0f, 1e-3f);
  EXPECT_NEAR(body(heavy)->velocity().y, 1.0f, 1e-3f);
}
