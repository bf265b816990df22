// Contacts and triggers: delivered after the step, relative velocity before the
// solver, balanced begin/end, layer filtering, kinematic pairs and fast movers.
#include "engine/physics/PolygonCollider.h"
#include "physics_test_support.h"

using namespace physics_test;

// The block falls at a steady 10 units/s from 3 units up, so its underside has 2.5 units to
// travel. At 0.02 s a step that is 0.2 units a step, or about 13 steps, and the 20 steps below
// leave room for the impact.
TEST_F(PhysicsFixture, RelativeVelocityAtBeginIsTheApproachVelocity) {
  Node* g = ground();
  Node* block = box("block", {0, 3}, {1, 1});
  // Gravity would add speed on the way down, and the check on damage allows only 0.2 units/s of
  // error.
  body(block)->setGravityScale(0);
  body(block)->setVelocity({0, -10});
  Recorder* onBlock = record(block);
  Recorder* onGround = record(g);
  float damage = 0;
  onBlock->onBegin = [&](Recorder&, const Contact& c) { damage = c.relativeVelocity.length() / 2; };
  steps(20);
  ASSERT_EQ(onBlock->count("begin"), 1);
  EXPECT_NEAR(damage, 5, 0.1f);  // 10 units/s -> 5 damage, not the post-impact value
  EXPECT_NEAR(onBlock->events[0].relativeVelocity.y, -10, 0.2f);  // receiver minus other
  EXPECT_NEAR(onGround->events[0].relativeVelocity.y, 10, 0.2f);
  EXPECT_EQ(onGround->events[0].other, "block");
}

// Both boxes start on the ground so that their begin events fall into one batch. The handler on a
// then changes the world while b's event is still waiting to be delivered.
TEST_F(PhysicsFixture, EventsArriveAfterTheStepAndHandlersMayChangeTheWorld) {
  ground();
  Node* a = box("a", {0, 0.5f}, {1, 1});
  Node* b = box("b", {3, 0.5f}, {1, 1});
  Recorder* ra = record(a);
  Recorder* rb = record(b);
  // The first handler deactivates a, spawns a body and moves b: nothing breaks, and
  // b's own event of the same batch still arrives.
  ra->onBegin = [&](Recorder&, const Contact&) {
    // This deactivates the very node whose event is being handled.
    a->setActive(false);
    box("spawned", {10, 5}, {1, 1});
    b->setPosition(Vec2{3, 5});
  };
  steps(3);
  EXPECT_EQ(ra->count("begin"), 1);
  EXPECT_EQ(rb->count("begin"), 1);
  EXPECT_FALSE(a->activeInHierarchy());
  // The begin may come as late as the third step, so one more step is needed for b's contact to be
  // found broken after the lift.
  steps(1);
  EXPECT_EQ(rb->count("end"), 1);  // b was lifted off the ground
  // In so few steps the spawned box falls far less than its half height of 0.5, so its starting
  // point is still inside it.
  EXPECT_NE(physics.overlapCircle({10, 5}, 0.1f), nullptr);
}

namespace {

struct BalanceCase {
  const char* name;
  // The fixture is passed in because the lambdas stand outside the test class and reach body()
  // through it.
  std::function<void(PhysicsFixture&, Node* ground, Node* foot)> breakContact;
  // The first landing is included: 1 means the foot gets no new contact, 2 means the old contact
  // was dropped and made anew.
  int beginsAfter;  // total begins on the foot after it settles again
};

class BalancedContacts : public PhysicsFixture, public ::testing::WithParamInterface<BalanceCase> {};

}  // namespace

// The foot lands, the case breaks the contact in its own way, and steps run on both sides of
// endFrame(), so the counts must also hold across the frame's end. Begins minus ends must equal
// the contacts still open: with 2 begins and the foot resting again, exactly 1 end must have come.
TEST_P(BalancedContacts, EndMatchesEveryBegin) {
  Node* g = ground();
  Node* foot = box("foot", {0, 0.5f}, {1, 1});
  Recorder* r = record(foot);
  steps(5);
  // Without a first contact there would be nothing to break, and the balance below would hold
  // trivially.
  ASSERT_EQ(r->touching, 1);
  GetParam().breakContact(*this, g, foot);
  steps(5);
  endFrame();
  steps(5);
  EXPECT_GE(r->touching, 0);
  EXPECT_LE(r->touching, 1);
  EXPECT_EQ(r->count("begin"), GetParam().beginsAfter);
  EXPECT_EQ(r->count("begin") - r->count("end"), r->touching);
}

// In the separation case the foot leaves at 20 units/s. In the 10 steps that follow (0.2 s) it is
// still on its way up, so no second begin can come. The case name becomes part of the test name,
// so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Causes, BalancedContacts,
    ::testing::Values(
        BalanceCase{"separation", [](PhysicsFixture& f, Node*, Node* foot) { f.body(foot)->setVelocity({0, 20}); }, 1},
        BalanceCase{"otherDisabled",
                    [](PhysicsFixture&, Node* g, Node*) { g->getComponent<BoxCollider>()->setEnabled(false); }, 1},
        BalanceCase{"otherDeactivated", [](PhysicsFixture&, Node* g, Node*) { g->setActive(false); }, 1},
        BalanceCase{"otherDestroyed", [](PhysicsFixture&, Node* g, Node*) { g->destroy(); }, 1},
        BalanceCase{"typeChange",
                    [](PhysicsFixture& f, Node*, Node* foot) {
                      // No step runs between the two type changes, yet two begins are expected:
                      // the change itself must end the contact, even though the foot is dynamic
                      // again before the next step.
                      f.body(foot)->setType(BodyType::Kinematic);
                      f.body(foot)->setType(BodyType::Dynamic);
                    },
                    2},
        BalanceCase{"rebuildByScale", [](PhysicsFixture&, Node*, Node* foot) { foot->setLocalScale(1.01f); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, LayerChangeRefiltersAtOnce) {
  Layers::setName(1, "human");
  Layers::setName(2, "humanInCage");
  Layers::setName(3, "ground");
  // Only layers 2 and 3 are kept apart. The man starts on layer 1, which still collides with the
  // ground, so the contact exists before the change.
  Layers::setCollides(2, 3, false);
  Node* g = ground();
  g->setLayer(3);
  Node* man = box("man", {0, 0.5f}, {1, 1});
  man->setLayer(1);
  Recorder* r = record(man);
  steps(30);
  ASSERT_EQ(r->touching, 1);
  // Nothing moves here; the layer change alone has to end a resting contact within the next step.
  man->setLayer(2);
  steps(1);
  EXPECT_EQ(r->touching, 0);
  steps(30);
  // The 31 steps since the change are 0.62 s, in which the man has to drop more than 1.5 units
  // from his start at 0.5.
  EXPECT_LT(man->position2().y, -1);  // falls through the ground
  // The man now carries layer 2, so a query for his former layer must miss him at his own
  // position.
  EXPECT_TRUE(physics.overlapCircleAll(man->position2(), 0.1f, Layers::mask({"human"})).empty());
}

TEST_F(PhysicsFixture, KinematicTriggerAgainstStaticFiresWithFullKinematicContacts) {
  Node* block = wall("block", {5, 0}, {1, 1});
  Node* missile = scene.createNode("missile");
  auto* b = missile->addComponent<Body>();
  b->setType(BodyType::Kinematic);
  // Neither partner is dynamic, and this switch is what lets such a pair report at all.
  b->setFullKinematicContacts(true);
  missile->addComponent<CircleCollider>()->setTrigger(true);
  Recorder* rm = record(missile);
  Recorder* rb = record(block);
  for (int i = 1; i <= 10; ++i) {  // moved by a tween, not by velocity
    // The block covers x from 4.5 to 5.5, so the missile's centre is inside it at both 4.8 and
    // 5.4. The overlap lasts for several steps but must be reported once.
    missile->setPosition(Vec2{i * 0.6f, 0});
    steps(1);
  }
  EXPECT_EQ(rm->count("trigger"), 1);
  EXPECT_EQ(rb->count("trigger"), 1);
  EXPECT_EQ(rm->events[0].other, "block");
}

TEST_F(PhysicsFixture, FastBulletHitsThinWallsInPathOrderAndStopsWhenSpent) {
  // The far wall is created first, so events in creation order would fail the path order check
  // below.
  Recorder* far = record(wall("far", {10, 0}, {0.3f, 4}));
  Recorder* near = record(wall("near", {5, 0}, {0.3f, 4}));
  auto shoot = [&](bool despawnOnHit) {
    Node* bullet = scene.createNode("bullet");
    auto* b = bullet->addComponent<Body>();
    b->setType(BodyType::Kinematic);
    // The bullet starts at 0 and ends the step at 13, clear of both walls. They can be found only
    // by testing the path in between.
    b->setFastMover(true);
    auto* c = bullet->addComponent<CircleCollider>();
    c->setRadius(0.05f);
    c->setTrigger(true);
    Recorder* r = record(bullet);
    // The pointer is captured by value because the recorder, with this handler, outlives the call
    // to shoot().
    if (despawnOnHit) r->onTrigger = [bullet](Recorder&, Collider&) { bullet->setActive(false); };
    b->setVelocity({650, 0});
    steps(1);  // 13 units: through both near walls in one step
    return r;
  };
  Recorder* through = shoot(false);
  ASSERT_EQ(through->count("trigger"), 2);
  EXPECT_EQ(through->events[0].other, "near");
  EXPECT_EQ(through->events[1].other, "far");
  EXPECT_EQ(near->count("trigger"), 1);
  EXPECT_EQ(far->count("trigger"), 1);
  // A bullet spent on its first hit reaches nothing behind it.
  Recorder* spent = shoot(true);
  // The wall recorders count over both shots. The first bullet is still flying, but it is already
  // past the walls at 13 and adds nothing, so near goes from 1 to 2 and far stays at 1.
  EXPECT_EQ(spent->count("trigger"), 1);
  EXPECT_EQ(near->count("trigger"), 2);
  EXPECT_EQ(far->count("trigger"), 1);
}

TEST_F(PhysicsFixture, ChildColliderEventsReachTheBodyNodeToo) {
  ground();
  Node* car = box("car", {0, 1}, {2, 0.5f});
  Node* wheel = scene.createNode("wheel", car);
  // The wheel's lowest point is at 0.25 and the chassis underside at 0.75, so the wheel lands
  // first. Placed under the middle, it keeps the car balanced and the chassis off the ground.
  wheel->setLocalPosition(Vec2{0, -0.5f});
  wheel->addComponent<CircleCollider>()->setRadius(0.25f);
  Recorder* onCar = record(car);
  Recorder* onWheel = record(wheel);
  steps(30);
  EXPECT_EQ(onWheel->count("begin"), 1);
  EXPECT_EQ(onCar->count("begin"), 1);  // the wheel's contact, delivered to the body's node
}

TEST_F(PhysicsFixture, PiecesOfOneColliderReportOnePair) {
  ground();
  // A concave U: three convex pieces all resting on the ground.
  Node* u = scene.createNode("u");
  u->setPosition(Vec2{0, 0.5f});
  u->addComponent<Body>();
  u->addComponent<PolygonCollider>()->setPoints(
      {{-1.5f, -0.5f}, {1.5f, -0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}, {0.5f, 0}, {-0.5f, 0}, {-0.5f, 1.5f}, {-1.5f, 1.5f}});
  Recorder* r = record(u);
  steps(10);
  // If the outline were built as a single piece, the one begin checked next would prove nothing
  // about merging pieces.
  EXPECT_GT(u->getComponent<PolygonCollider>()->shapes().size(), 1u);
  EXPECT_EQ(r->count("begin"), 1);
}
