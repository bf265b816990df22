// Colliders: scale and mirroring, concave outlines, compound bodies, colliders without
// a body, run-time ground changes, template fields.
#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/resources/Template.h"
#include "physics_test_support.h"

using namespace physics_test;

TEST_F(PhysicsFixture, CollidersFollowNegativeAndChangedScales) {
  // A right-pointing wedge; mirrored it must point left.
  Node* n = scene.createNode("wedge");
  auto* poly = n->addComponent<PolygonCollider>();
  poly->setPoints({{0, -0.5f}, {2, 0}, {0, 0.5f}});
  EXPECT_TRUE(poly->overlapPoint({1.5f, 0}));
  n->setLocalScale(Vec3{-1, 1, 1});
  EXPECT_TRUE(poly->overlapPoint({-1.5f, 0}));
  EXPECT_FALSE(poly->overlapPoint({1.5f, 0}));
  n->setLocalScale(Vec3{-2, 1, 1});  // changed again at run time
  EXPECT_TRUE(poly->overlapPoint({-3.5f, 0}));
  Node* c = scene.createNode("ball");
  auto* circle = c->addComponent<CircleCollider>();
  c->setLocalScale(Vec3{0.5f, 3, 1});  // radius follows the larger axis
  EXPECT_TRUE(circle->overlapPoint({1.4f, 0}));
}

TEST_F(PhysicsFixture, ConcavePolygonKeepsItsNotchOpen) {
  // An L: the notch at the top right is empty.
  Node* n = scene.createNode("L");
  auto* poly = n->addComponent<PolygonCollider>();
  poly->setPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_GE(poly->shapes().size(), 2u);
  EXPECT_TRUE(poly->overlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(poly->overlapPoint({1.5f, 0.5f}));
  EXPECT_FALSE(poly->overlapPoint({1.5f, 1.5f}));
  // Degenerate outlines build nothing and do not fail.
  poly->setPoints({{0, 0}, {1, 1}, {2, 2}});
  EXPECT_FALSE(poly->hasShape());
}

TEST_F(PhysicsFixture, ChildCollidersMakeOneCompoundBody) {
  Node* root = box("cart", {0, 3}, {2, 0.5f});
  Node* wheel = scene.createNode("wheel", root);
  wheel->setLocalPosition(Vec2{1, -0.5f});
  auto* c = wheel->addComponent<CircleCollider>();
  c->setRadius(0.25f);
  EXPECT_EQ(c->attachedBody(), body(root));
  wheel->setLocalPosition(Vec2{-1, -0.5f});  // moved relative to the body: rebuilt there
  EXPECT_EQ(physics.overlapCircle({-1, 2.5f}, 0.05f), c);
  steps(5);
  EXPECT_NEAR(wheel->position2().y, root->position2().y - 0.5f, 1e-4f);
  // A collider without any body is static on its own and moves with its node.
  Node* gate = wall("gate", {10, 0}, {1, 1});
  gate->setPosition(Vec2{20, 0});
  EXPECT_EQ(physics.overlapCircle({20, 0}, 0.1f)->node(), gate);
  EXPECT_EQ(gate->getComponent<Collider>()->attachedBody(), nullptr);
}

TEST_F(PhysicsFixture, ReplacedGroundOutlineWakesWhatRestedThere) {
  Node* g = scene.createNode("ground");
  auto* edge = g->addComponent<EdgeCollider>();
  edge->setPoints({{-10, 0}, {-1, 0}, {1, 0}, {10, 0}});
  Node* near = box("near", {0, 0.5f}, {1, 1});
  Node* far = box("far", {8, 0.5f}, {1, 1});
  steps(60);
  ASSERT_FALSE(body(near)->isAwake());
  // Dig a pit under "near".
  edge->setPoints({{-10, 0}, {-1, 0}, {-1, -3}, {1, -3}, {1, 0}, {10, 0}});
  EXPECT_TRUE(body(near)->isAwake());
  steps(40);
  EXPECT_LT(near->position2().y, -1.5f);
  EXPECT_NEAR(far->position2().y, 0.5f, 0.02f);
}

TEST_F(PhysicsFixture, TemplatesCreatePhysicsComponentsWithTheirFields) {
  registerPhysicsComponents();
  auto tpl = Template::parse(R"({"name": "crate", "components": [
      {"type": "Body", "bodyType": "kinematic", "mass": 4, "startAwake": false, "gravityScale": 0.5},
      {"type": "BoxCollider", "size": [2, 1], "isTrigger": true, "friction": 0.1},
      {"type": "FixedJoint", "breakForce": 300, "anchor": [0, -0.5]}]})",
                             "crate.json");
  ASSERT_TRUE(tpl);
  Node* n = instantiate(tpl.get());
  ASSERT_NE(n, nullptr);
  Body* b = n->getComponent<Body>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type(), BodyType::Kinematic);
  EXPECT_EQ(b->mass(), 4);
  EXPECT_FALSE(b->isAwake());
  EXPECT_EQ(b->gravityScale(), 0.5f);
  auto* c = n->getComponent<BoxCollider>();
  EXPECT_EQ(c->size(), (Vec2{2, 1}));
  EXPECT_TRUE(c->isTrigger());
  auto* j = n->getComponent<FixedJoint>();
  EXPECT_EQ(j->breakForce(), 300);
  EXPECT_TRUE(j->isJoined());  // to the world

  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  auto bad = Template::parse(R"({"name": "x", "components": [{"type": "PointEffector", "forceMode": "sideways"}]})",
                             "bad.json");
  setLogSink({});
  EXPECT_FALSE(bad);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("forceMode"), std::string::npos);
  EXPECT_NE(lines[0].find("bad.json"), std::string::npos);
}
