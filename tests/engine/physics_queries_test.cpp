// Queries: masks, triggers, inactive colliders, order, rays from inside, casts.
#include <limits>

#include "engine/physics/EdgeCollider.h"
#include "physics_test_support.h"

using namespace physics_test;

namespace {
std::vector<std::string> names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (Collider* c : cs) out.push_back(c->node()->name());
  return out;
}
using Names = std::vector<std::string>;
}  // namespace

TEST_F(PhysicsFixture, OverlapsFilterAndKeepCreationOrder) {
  Layers::setName(1, "building1");
  Layers::setName(2, "bomb");
  // Created right to left: results follow creation, not position or distance.
  Node* c = wall("c", {2, 0}, {1, 1});
  Node* b = wall("b", {1, 0}, {1, 1});
  Node* a = box("a", {0, 0}, {1, 1}, BodyType::Kinematic);
  Node* t = wall("trigger", {-1, 0}, {1, 1});
  t->getComponent<BoxCollider>()->setTrigger(true);
  Node* off = wall("inactive", {0.5f, 0}, {1, 1});
  off->setActive(false);
  Node* dis = wall("disabled", {0.5f, 0.2f}, {1, 1});
  dis->getComponent<BoxCollider>()->setEnabled(false);
  b->setLayer(2);

  EXPECT_EQ(names(physics.overlapCircleAll({0.5f, 0}, 2)), (Names{"c", "b", "a", "trigger"}));
  EXPECT_EQ(names(physics.overlapCircleAll({0.5f, 0}, 2, -1, false)), (Names{"c", "b", "a"}));
  EXPECT_EQ(names(physics.overlapCircleAll({0.5f, 0}, 2, Layers::mask({"bomb"}))), (Names{"b"}));
  EXPECT_EQ(names(physics.overlapCircleAll({0.5f, 0}, 2, ~Layers::mask({"bomb"}))), (Names{"c", "a", "trigger"}));
  EXPECT_EQ(physics.overlapCircle({0.5f, 0}, 2)->node(), c);
  // Two corners in any order, axis-aligned.
  EXPECT_EQ(names(physics.overlapBoxAll({1.6f, 0.4f}, {-0.2f, -0.4f})), (Names{"c", "b", "a"}));
  // A zero-distance box cast is an overlap box.
  const auto& hits = physics.boxCastAll({-0.5f, 0}, {0.4f, 0.4f}, 0, {1, 0}, 0);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].node, a);
  EXPECT_EQ(hits[1].node, t);
  EXPECT_EQ(hits[0].distance, 0);
  // Overlaps of a collider leave out itself and, by default, triggers.
  EXPECT_EQ(names(physics.overlapColliderAll(*a->getComponent<Collider>())), (Names{"b"}));
  EXPECT_EQ(names(physics.overlapColliderAll(*a->getComponent<Collider>(), -1, true)), (Names{"b", "trigger"}));
  (void)off;
}

TEST_F(PhysicsFixture, RaysStartingInsideHitAtDistanceZero) {
  Node* block = wall("block", {0, 0}, {2, 2});
  RaycastHit inside = physics.raycast({0.3f, 0.2f}, {1, 0}, 10);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.node, block);
  EXPECT_EQ(inside.distance, 0);
  EXPECT_EQ(inside.point, (Vec2{0.3f, 0.2f}));
  // A ray starting on the surface (the previous hit point) also hits at 0.
  RaycastHit first = physics.raycast({-5, 0}, {1, 0}, 10);
  ASSERT_TRUE(first);
  EXPECT_NEAR(first.distance, 4, 0.03f);
  EXPECT_NEAR(first.normal.x, -1, 1e-4f);
  RaycastHit again = physics.raycast(first.point, {1, 0}, 10);
  ASSERT_TRUE(again);
  EXPECT_EQ(again.distance, 0);
}

TEST_F(PhysicsFixture, RayDirectionsNeedNotBeUnitLength) {
  wall("block", {0, 5}, {2, 2});
  RaycastHit hit = physics.raycast({0, 0}, {0, 0.01f}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4, 0.03f);
  EXPECT_NEAR(hit.point.y, 4, 0.03f);
  EXPECT_FALSE(physics.raycast({0, 0}, {0, 37}, 3.5f));  // length in world units
  EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 10));
}

TEST_F(PhysicsFixture, RaycastAllIsSortedByDistanceOnePerCollider) {
  Node* holder = scene.createNode("row");
  for (float x : {6.f, 2.f, 4.f}) wall("w" + std::to_string(int(x)), {x, 0}, {0.5f, 3}, holder);
  Node* t = wall("trigger", {3, 0}, {0.5f, 3});
  t->getComponent<BoxCollider>()->setTrigger(true);
  const auto& hits = physics.raycastAll({0, 0}, {1, 0}, 20);
  std::vector<std::string> order;
  for (auto& h : hits) order.push_back(h.node->name());
  EXPECT_EQ(order, (Names{"w2", "trigger", "w4", "w6"}));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  EXPECT_EQ(physics.raycastAll({0, 0}, {1, 0}, 20, -1, false).size(), 3u);
}

TEST_F(PhysicsFixture, QueriesSeeBodiesMovedWhileThePhysicsIsFrozen) {
  // Time scale 0: no steps run, yet a dragged block is found where it is drawn.
  Node* block = box("block", {0, 0}, {1, 1});
  Node* parent = scene.createNode("parent");
  Node* child = box("child", {0, 0}, {1, 1}, BodyType::Kinematic, 1, parent);
  block->setPosition(Vec2{7, 3});
  parent->setPosition(Vec2{-7, 3});
  EXPECT_EQ(physics.overlapCircle({7, 3}, 0.1f), block->getComponent<Collider>());
  EXPECT_EQ(physics.overlapCircle({-7, 3}, 0.1f), child->getComponent<Collider>());
  EXPECT_EQ(physics.overlapCircle({0, 0}, 0.1f), nullptr);
  EXPECT_EQ(physics.raycast({7, -5}, {0, 1}, 20).node, block);
  EXPECT_EQ(block->position2(), (Vec2{7, 3}));
}

TEST_F(PhysicsFixture, SolidGroundLoopsContainWhatIsInsideThem) {
  Node* g = scene.createNode("ground");
  auto* edge = g->addComponent<EdgeCollider>();
  edge->setLoop(true);
  edge->setPoints({{-10, -5}, {10, -5}, {10, 0}, {-10, 0}});  // counter-clockwise: solid inside
  EXPECT_EQ(physics.overlapCircle({0, -2}, 0.5f), edge);
  EXPECT_EQ(physics.raycast({0, -2}, {1, 0}, 3).distance, 0);
  EXPECT_NEAR(physics.raycast({0, 5}, {0, -1}, 10).distance, 5, 0.03f);
  EXPECT_EQ(physics.overlapCircle({0, 2}, 0.5f), nullptr);
}

// A view at the float limits (a map that failed to load) must not reach the library
// with boxes it cannot take: such queries find nothing.
TEST_F(PhysicsFixture, QueriesAtNonFiniteOrHugePlacesFindNothing) {
  ground();
  box("crate", {0, 0.5f}, {1, 1});
  const float nan = std::numeric_limits<float>::quiet_NaN(), big = 3.0e38f;
  for (Vec2 p : {Vec2{nan, 0}, Vec2{big, big}, Vec2{-big, 0}}) {
    EXPECT_TRUE(physics.overlapCircleAll(p, 1).empty());
    EXPECT_TRUE(physics.overlapBoxAll(p, p + Vec2{1, 1}).empty());
    EXPECT_TRUE(physics.overlapPointAll(p).empty());
    EXPECT_EQ(physics.raycast(p, {1, 0}, 10).collider, nullptr);
    EXPECT_TRUE(physics.boxCastAll(p, {1, 1}, 0, {0, -1}, 5).empty());
  }
  EXPECT_NE(physics.overlapCircle({0, 0.5f}, 0.1f), nullptr);  // the world still answers
}
