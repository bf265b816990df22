// Fixed and hinge joints: derived anchors, breaking, disabling, limits.
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "physics_test_support.h"

using namespace physics_test;

TEST_F(PhysicsFixture, ConnectedAnchorIsDerivedWhenTheJointComesAlive) {
  Node* holder = scene.createNode("holder");
  // Under an inactive holder the blocks and the joint can be set up in any order, as nothing is
  // simulated until the holder is switched on.
  holder->setActive(false);
  Node* base = box("base", {0, 0}, {2, 1}, BodyType::Static, 1, holder);
  Node* top = box("top", {0.5f, 1}, {1, 1}, BodyType::Dynamic, 1, holder);
  auto* j = top->addComponent<FixedJoint>();
  j->setConnectedBody(body(base));  // set on a not yet created block
  j->setAnchor({0, -0.5f});
  // This move tells the moments apart: an anchor derived before it would be (0.5, 0.5) in base
  // space, one derived at activation is (-0.5, 0.5).
  base->setPosition(Vec2{1, 0});  // final placement before activation
  holder->setActive(true);
  ASSERT_TRUE(j->isJoined());
  EXPECT_EQ(j->connectedBody(), body(base));
  Vec2 ca = j->connectedAnchor();  // (0.5, 0.5) in world -> base-local (-0.5, 0.5)
  EXPECT_NEAR(ca.x, -0.5f, 1e-4f);
  EXPECT_NEAR(ca.y, 0.5f, 1e-4f);
  steps(50);  // welded: the top block does not fall
  EXPECT_NEAR(top->position2().y, 1, 0.01f);
}

namespace {

struct BreakCase {
  const char* name;
  // Each case leaves one of the two at kMaxFloat, so only the limit it is named after can give
  // way.
  float breakForce, breakTorque;
  Vec2 load;  // force on the free block's far end
};

class JointBreak : public PhysicsFixture, public ::testing::WithParamInterface<BreakCase> {};

}  // namespace

// The arm is first held without load, then loaded until the joint breaks. The handler reads the
// joint during delivery, when its partner and anchor must still be available; only after that is
// it unjoined, and at the end of the frame removed.
TEST_P(JointBreak, BreaksWithTheJointReadableThenGoneForGood) {
  const BreakCase& bc = GetParam();
  Node* base = box("base", {0, 0}, {1, 1}, BodyType::Static);
  Node* arm = box("arm", {1, 0}, {1, 1});
  auto* j = arm->addComponent<FixedJoint>();
  j->setConnectedBody(body(base));
  j->setAnchor({-0.5f, 0});
  j->setBreakForce(bc.breakForce);
  j->setBreakTorque(bc.breakTorque);
  Recorder* r = record(arm);
  Body* seenBody = nullptr;
  // A value no anchor here can have, so a handler that never ran is not mistaken for a correct
  // reading.
  Vec2 seenAnchor{99, 99};
  r->onBreak = [&](Recorder&, Joint& broken) {
    seenBody = broken.connectedBody();
    seenAnchor = broken.connectedAnchor();
  };
  body(arm)->setGravityScale(0);
  steps(5);
  EXPECT_EQ(r->count("break"), 0);
  // The solver gets up to five steps to reach the limit, with the load added again before each
  // one. The loop stops at the first break, so the freed arm is not pushed any further.
  for (int i = 0; i < 5 && r->count("break") == 0; ++i) {
    // The far end is at x = 1.5 and the joint at 0.5, a lever of 1. An upward 400 thus gives a
    // torque of 400 against the limit of 50, while a sideways 400 runs through the joint and gives
    // none, only force against the limit of 100.
    body(arm)->addForceAtPosition(bc.load, arm->transformPoint({0.5f, 0}));
    steps(1);
  }
  ASSERT_EQ(r->count("break"), 1);
  EXPECT_EQ(seenBody, body(base));
  // The arm's anchor (-0.5, 0) lies at world x = 0.5, which is also 0.5 in the space of the base
  // at the origin.
  EXPECT_NEAR(seenAnchor.x, 0.5f, 1e-4f);
  EXPECT_FALSE(j->isJoined());
  // Taken while the joint still exists, so its removal can be observed. After endFrame() the raw
  // pointer j must not be used.
  Ref<FixedJoint> ref(j);
  endFrame();
  EXPECT_FALSE(ref.alive());  // removed: a broken joint never comes back
  body(arm)->setGravityScale(1);
  steps(20);
  EXPECT_EQ(r->count("break"), 1);
  EXPECT_LT(arm->position2().y, -0.1f);  // free now
}

INSTANTIATE_TEST_SUITE_P(Limits, JointBreak,
                         ::testing::Values(BreakCase{"byForce", 100, kMaxFloat, {400, 0}},
                                           BreakCase{"byTorque", kMaxFloat, 50, {0, 400}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, UnbreakableJointHoldsUnderTheSameLoad) {
  Node* base = box("base", {0, 0}, {1, 1}, BodyType::Static);
  Node* arm = box("arm", {1, 0}, {1, 1});
  auto* j = arm->addComponent<FixedJoint>();
  j->setConnectedBody(body(base));
  Recorder* r = record(arm);
  body(arm)->setGravityScale(0);
  for (int i = 0; i < 5; ++i) {
    body(arm)->addForce({400, 400});
    steps(1);
  }
  EXPECT_EQ(r->count("break"), 0);
  EXPECT_TRUE(j->isJoined());
  // Proves that the load really reached the joint: it is about 566 in size, well over the 100 that
  // breaks the joint in the byForce case.
  EXPECT_GT(j->reactionForce().length(), 100);
}

TEST_F(PhysicsFixture, DisablingDoesNotNotifyAndEnablingUsesCurrentPoses) {
  Node* base = box("base", {0, 0}, {1, 1}, BodyType::Static);
  Node* arm = box("arm", {1, 0}, {1, 1});
  auto* j = arm->addComponent<FixedJoint>();
  j->setConnectedBody(body(base));
  j->setBreakForce(1);  // would break at once if it were simulated while loaded
  Recorder* r = record(arm);
  j->setEnabled(false);
  steps(10);  // falls freely
  EXPECT_EQ(r->count("break"), 0);
  EXPECT_LT(arm->position2().y, -0.1f);
  // The limit must go up before the joint is enabled, or the arm's own weight could break it while
  // it holds.
  j->setBreakForce(kMaxFloat);
  // The new pose differs from the first in place and angle, so a joint that kept its old anchors
  // would drag the arm back toward (1, 0).
  arm->setPose({0, 2}, 90);  // re-placed, then joined again where it is
  j->setEnabled(true);
  ASSERT_TRUE(j->isJoined());
  steps(30);
  EXPECT_NEAR(arm->position2().x, 0, 0.01f);
  EXPECT_NEAR(arm->position2().y, 2, 0.02f);
  EXPECT_NEAR(arm->rotation(), 90, 0.5f);
}

TEST_F(PhysicsFixture, JointToAnInactivePartnerWaitsForIt) {
  Node* base = box("base", {0, 0}, {1, 1}, BodyType::Static);
  Node* arm = box("arm", {1, 0}, {1, 1});
  base->setActive(false);
  auto* j = arm->addComponent<FixedJoint>();
  j->setConnectedBody(body(base));
  steps(10);  // no effect: falls
  EXPECT_LT(arm->position2().y, -0.1f);
  // Unlike enabling the joint itself, the partner's return does not take the current poses. The
  // arm is pulled back up to y = 0, where it was when the joint was set, and not held at the
  // height it had fallen to.
  base->setActive(true);  // holds again, in the pose it was joined in
  steps(30);
  EXPECT_NEAR(arm->position2().y, 0, 0.02f);
  EXPECT_NEAR(arm->position2().x, 1, 0.02f);
}

TEST_F(PhysicsFixture, NullConnectedBodyHoldsOnTheGroundBody) {
  Node* g = box("groundBody", {0, -1}, {20, 2}, BodyType::Static);
  // Set before the joint is added, so that its anchor is derived in this body's space: the post at
  // (3, 4) seen from (0, -1) is (3, 5).
  physics.setGroundBody(body(g));
  Node* post = box("post", {3, 4}, {1, 1});
  auto* j = post->addComponent<FixedJoint>();
  // The ground body only stands in for the missing partner and is not reported as a connected one.
  EXPECT_FALSE(j->hasConnectedBody());
  Vec2 ca = j->connectedAnchor();  // in the ground body's space
  EXPECT_NEAR(ca.x, 3, 1e-4f);
  EXPECT_NEAR(ca.y, 5, 1e-4f);
  steps(30);
  EXPECT_NEAR(post->position2().y, 4, 0.01f);
}

TEST_F(PhysicsFixture, HingeAcceptsReversedLimitsAndKeepsWithinThem) {
  Node* base = box("base", {0, 0}, {1, 1}, BodyType::Static);
  Node* limb = box("limb", {1, 0}, {1, 0.2f});
  auto* h = limb->addComponent<HingeJoint>();
  h->setConnectedBody(body(base));
  h->setAnchor({-0.5f, 0});
  h->setUseLimits(true);
  h->setLimits(30, -20);  // a flipped pair: taken as [-20, 30]
  steps(100);             // gravity swings it down to the lower limit
  EXPECT_NEAR(h->jointAngle(), -20, 1.5f);
  // The base is static and unrotated, so the joint angle and the limb's own rotation must agree.
  EXPECT_NEAR(limb->rotation(), -20, 1.5f);
  // Again a reversed pair, taken as [-60, -10]. The limb at -20 lies inside the new range and has
  // to swing on to -60, even if it had come to rest on the old limit.
  h->setLimits(-10, -60);  // changed at run time
  steps(100);
  EXPECT_NEAR(h->jointAngle(), -60, 1.5f);
  // The pivot must stay where the joint was made, at 1 - 0.5 = 0.5, however far the limb has
  // swung.
  Vec2 pivot = limb->transformPoint({-0.5f, 0});
  EXPECT_NEAR(pivot.x, 0.5f, 0.01f);
  EXPECT_NEAR(pivot.y, 0, 0.01f);
}

TEST_F(PhysicsFixture, RemovingASupportWakesWhatIsJoinedToIt) {
  // A sleeping chain hanging sideways from a wall: deactivating the middle link must
  // wake the outer one, or it would stay asleep in mid-air.
  Node* wallNode = box("wall", {0, 0}, {1, 1}, BodyType::Static);
  Node* middle = box("middle", {1, 0}, {1, 1});
  Node* outer = box("outer", {2, 0}, {1, 1});
  middle->addComponent<FixedJoint>()->setConnectedBody(body(wallNode));
  outer->addComponent<FixedJoint>()->setConnectedBody(body(middle));
  steps(60);
  ASSERT_FALSE(body(outer)->isAwake());
  middle->setActive(false);
  // Checked before any step runs, so the deactivation itself has to wake the outer link.
  EXPECT_TRUE(body(outer)->isAwake());
  steps(20);
  EXPECT_LT(outer->position2().y, -0.5f);
}

TEST_F(PhysicsFixture, HingeMotorChangeWakesASleepingBody) {
  Node* base = box("base", {0, 0}, {1, 1}, BodyType::Static);
  Node* wheel = box("wheel", {0, 0}, {1, 1});
  // Without gravity the motor alone can turn the wheel.
  body(wheel)->setGravityScale(0);
  auto* h = wheel->addComponent<HingeJoint>();
  h->setConnectedBody(body(base));
  h->setUseMotor(true);
  h->setMaxMotorTorque(1000);
  steps(5);
  body(wheel)->sleep();
  ASSERT_FALSE(body(wheel)->isAwake());
  // The sleeping wheel would ignore the new speed, so the setter has to wake it.
  h->setMotorSpeed(90);
  steps(50);  // 1 s at 90 degrees/s
  // The sign is left open, and half of the nominal 90 degrees leaves room for the run-up.
  EXPECT_GT(std::fabs(h->jointAngle()), 45);
}

TEST_F(PhysicsFixture, JointWhosePartnerIsDestroyedHoldsNothing) {
  Node* a = box("a", {0, 5}, {1, 1});
  Node* b = box("b", {1, 5}, {1, 1}, BodyType::Static);
  auto* j = a->addComponent<FixedJoint>();
  j->setConnectedBody(body(b));
  steps(10);
  // Shows that the joint did hold before its partner goes; otherwise the fall below would prove
  // nothing.
  ASSERT_TRUE(j->isJoined());
  EXPECT_NEAR(a->position2().y, 5, 0.01f);
  b->destroy();
  endFrame();
  steps(1);
  // The joint component stays on its node and can still be asked, unlike a broken one, which is
  // removed.
  EXPECT_FALSE(j->isJoined());
  EXPECT_EQ(j->reactionForce(), Vec2{});
  // A leftover constraint would now be broken or still carry the box; with none, the low limit has
  // no effect.
  j->setBreakForce(1);  // no constraint to reach
  steps(20);
  EXPECT_LT(a->position2().y, 4.5f);  // falls freely
}
