// Bodies: the world/Box2D scale at the API boundary, speed limits, mass, forces,
// type changes, activation and moves.
#include "physics_test_support.h"

using namespace physics_test;

namespace {

struct SpeedCase {
  const char* name;
  float speed;      // world units/s, along +x
  bool fastMover;
  float expected;   // distance after one 0.02 s step
};

class SpeedScale : public PhysicsFixture, public ::testing::WithParamInterface<SpeedCase> {};

}  // namespace

TEST_P(SpeedScale, TravelInOneStep) {
  const SpeedCase& sc = GetParam();
  Node* n = box("mover", {0, 0}, {0.3f, 0.3f});
  Body* b = body(n);
  b->setGravityScale(0);
  b->setFastMover(sc.fastMover);
  b->setVelocity({sc.speed, 0});
  steps(1);
  EXPECT_NEAR(n->position2().x, sc.expected, 1e-3f);
  EXPECT_NEAR(n->position2().y, 0, 1e-4f);
}

// Simulated bodies reach kMaxSimulatedSpeed (800 units/s); fast movers any speed.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedScale,
                         ::testing::Values(SpeedCase{"bullet650", 650, true, 13.0f},
                                           SpeedCase{"dynamic100", 100, false, 2.0f},
                                           SpeedCase{"dynamic650", 650, false, 13.0f},
                                           SpeedCase{"dynamic1000IsCapped", 1000, false, kMaxSimulatedSpeed * 0.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, GravityAndImpulsesAreInWorldUnits) {
  EXPECT_NEAR(physics.gravity().y, -9.81f, 1e-5f);
  Node* n = box("b", {0, 0}, {1, 1}, BodyType::Dynamic, 2);
  Body* b = body(n);
  b->addImpulse({4, 0});  // 4 / 2 = 2 units/s
  EXPECT_NEAR(b->velocity().x, 2, 1e-4f);
  steps(50);  // one second of free fall
  EXPECT_NEAR(b->velocity().y, -9.81f, 0.01f);
  EXPECT_NEAR(n->position2().x, 2, 0.01f);
  EXPECT_NEAR(n->position2().y, -0.5f * 9.81f, 0.05f);
}

TEST_F(PhysicsFixture, MassComesFromTheTemplateNotTheArea) {
  Node* small = box("small", {0, 0}, {0.5f, 0.5f}, BodyType::Dynamic, 3);
  Node* large = box("large", {5, 0}, {4, 4}, BodyType::Dynamic, 3);
  for (Node* n : {small, large}) {
    body(n)->setGravityScale(0);
    body(n)->addForce({30, 0});  // a = 10
  }
  steps(1);
  EXPECT_NEAR(body(small)->velocity().x, 0.2f, 1e-4f);
  EXPECT_NEAR(body(large)->velocity().x, 0.2f, 1e-4f);
  // Inertia follows the shape (uniform box: m (w^2 + h^2) / 12).
  EXPECT_NEAR(body(large)->inertia(), 3 * 32.0f / 12, 0.1f);
}

TEST_F(PhysicsFixture, ForcesAccumulateUntilTheNextStepThenClear) {
  Node* n = box("b", {0, 0}, {1, 1});
  Body* b = body(n);
  b->setGravityScale(0);
  b->addForce({50, 0});  // two frames before one step add twice
  b->addForce({50, 0});
  steps(1);
  EXPECT_NEAR(b->velocity().x, 2.0f, 1e-4f);
  steps(3);  // cleared: no further change
  EXPECT_NEAR(b->velocity().x, 2.0f, 1e-4f);
  b->addTorque(10);  // torques in world units: I = 1/6, dw = 10 / (1/6) x 0.02 rad/s
  steps(1);
  EXPECT_NEAR(b->angularVelocity(), 10 * 6 * 0.02f * kRad2Deg, 0.05f);
}

TEST_F(PhysicsFixture, TypeChangeStaticZeroesKinematicKeepsVelocity) {
  Node* k = box("k", {0, 0}, {1, 1});
  Node* s = box("s", {5, 0}, {1, 1});
  for (Node* n : {k, s}) {
    body(n)->setVelocity({3, 1});
    body(n)->setAngularVelocity(90);
  }
  body(k)->setType(BodyType::Kinematic);
  body(s)->setType(BodyType::Static);
  steps(10);
  EXPECT_NEAR(body(k)->velocity().x, 3, 1e-4f);
  EXPECT_NEAR(body(k)->angularVelocity(), 90, 1e-2f);
  EXPECT_NEAR(k->position2().x, 0.6f, 1e-3f);  // drifts on, no gravity
  EXPECT_EQ(body(s)->velocity(), Vec2{});
  EXPECT_EQ(s->position2(), (Vec2{5, 0}));
  body(s)->setType(BodyType::Dynamic);  // and back: falls again
  steps(5);
  EXPECT_LT(s->position2().y, -0.01f);
}

TEST_F(PhysicsFixture, InactiveBodyIsDisabledAndResumesWithItsVelocity) {
  Node* n = box("b", {0, 0}, {1, 1});
  Body* b = body(n);
  b->setGravityScale(0);
  b->setVelocity({5, 0});
  n->setActive(false);
  steps(10);
  EXPECT_EQ(n->position2(), (Vec2{0, 0}));
  EXPECT_TRUE(physics.overlapCircleAll({0, 0}, 1).empty());
  n->setPosition(Vec2{10, 0});  // moved while inactive
  n->setActive(true);
  EXPECT_NEAR(b->velocity().x, 5, 1e-4f);
  steps(1);
  EXPECT_NEAR(n->position2().x, 10.1f, 1e-3f);
}

TEST_F(PhysicsFixture, MovingANodeMovesItsBodiesAndWakesThem) {
  ground();
  Node* parent = scene.createNode("parent");
  Node* n = box("b", {0, 0.5f}, {1, 1}, BodyType::Dynamic, 1, parent);
  steps(60);
  ASSERT_FALSE(body(n)->isAwake());
  parent->setPosition(Vec2{3, 2});  // an ancestor moves: the body follows and wakes
  steps(1);
  EXPECT_TRUE(body(n)->isAwake());
  EXPECT_NEAR(n->position2().x, 3, 1e-3f);
  EXPECT_LT(n->position2().y, 2.5f);
  EXPECT_GT(n->position2().y, 2.4f);
}

TEST_F(PhysicsFixture, NestedBodiesKeepTheirOwnSimulatedPoses) {
  // A falling parent body with a child body that is held by nothing: both fall
  // freely; writing the parent back must not drag the child along twice.
  Node* parent = box("parent", {0, 0}, {1, 1});
  Node* child = box("child", {3, 0}, {1, 1}, BodyType::Dynamic, 1, parent);
  body(child)->setGravityScale(0);
  steps(60);  // the child falls asleep meanwhile; the parent keeps moving
  EXPECT_NEAR(child->position2().y, 0, 1e-3f);
  EXPECT_NEAR(child->position2().x, 3, 1e-3f);
  EXPECT_LT(parent->position2().y, -1);
}

TEST_F(PhysicsFixture, KinematicPhysicsMoveShovesWhatStandsOnIt) {
  Node* lift = box("lift", {0, 0}, {4, 1}, BodyType::Kinematic);
  Node* crate = box("crate", {0, 1.0f}, {1, 1});
  steps(30);
  float restY = crate->position2().y;
  for (int i = 1; i <= 25; ++i) {  // rise 2 units in 0.5 s
    body(lift)->movePosition({0, 2.0f * i / 25});
    steps(1);
  }
  EXPECT_NEAR(lift->position2().y, 2, 1e-3f);
  EXPECT_EQ(body(lift)->velocity(), Vec2{});  // stops again after each move
  EXPECT_GT(crate->position2().y, restY + 1.8f);
}

// Bounciness is the share of its approach speed a body keeps when it hits a floor.
TEST_F(PhysicsFixture, BouncinessReturnsThatShareOfTheImpactSpeed) {
  ground();
  Node* ball = box("ball", {0, 5}, {0.5f, 0.5f});
  ball->getComponent<BoxCollider>()->setBounciness(0.5f);
  float impact = 0, rebound = 0;
  for (int i = 0; i < 200 && rebound == 0; ++i) {
    float before = body(ball)->velocity().y;
    steps(1);
    float after = body(ball)->velocity().y;
    if (before < 0 && after > 0) {
      impact = -before;
      rebound = after;
    }
  }
  ASSERT_GT(impact, 5.0f);
  EXPECT_NEAR(rebound / impact, 0.5f, 0.1f);
}

TEST_F(PhysicsFixture, EveryMoveByGameCodeReachesTheSimulationWhateverCameBetween) {
  // Moves land between write-backs, queries and unread poses; each must reach Box2D.
  ground();
  Node* falling = box("falling", {0, 5}, {1, 1});
  Node* holder = scene.createNode("holder");
  Node* wallNode = wall("wall", {20, 5}, {1, 1}, holder);  // a bodiless collider below a moved parent
  auto* wallCollider = wallNode->getComponent<BoxCollider>();
  for (int round = 0; round < 3; ++round) {
    steps(3);
    const float x = 5.0f * (round + 1);
    falling->setPosition(Vec2{x, 5});
    holder->setPosition(Vec2{x, 0});
    if (round == 1) steps(1);  // a step between the move and the next one below
    falling->setPosition(Vec2{x, 6});
    holder->setPosition(Vec2{x, 1});
    steps(1);
    EXPECT_NEAR(falling->position2().x, x, 1e-3f) << "round " << round;
    EXPECT_NEAR(falling->position2().y, 6, 0.1f) << "round " << round;
    EXPECT_TRUE(wallCollider->overlapPoint({20 + x, 6})) << "round " << round;
    EXPECT_FALSE(wallCollider->overlapPoint({20, 5})) << "round " << round;
  }
}
