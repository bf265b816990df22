// The destructible sprite component: its collision outline follows the cuts, bodies
// standing over a new hole fall in while those further along sleep on, layer masks pick
// the sprites a stamp reaches, and restoring brings the untouched ground back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ground/DestructibleSprite.h"
#include "engine/ground/GroundComponents.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

struct GroundSpriteFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  PhysicsWorld physics;
  std::vector<std::string> logs;

  void SetUp() override {
    registerPhysicsComponents();
    registerRenderComponents();
    registerGroundComponents();
    setLogSink([this](LogLevel, const std::string& l) { logs.push_back(l); });
  }
  void TearDown() override {
    scene.clear();
    setLogSink({});
    Layers::reset();
  }

  // A ground strip 100 x 20 with its top edge at y = 0, on `layer`.
  DestructibleSprite* ground(int layer = 0, bool withCollider = true) {
    Node* g = scene.createNode("ground");
    g->setActive(false);
    g->setLayer(layer);
    g->setPosition(Vec2{0, -10});
    g->addComponent<Body>()->setType(BodyType::Static);
    if (withCollider) g->addComponent<EdgeCollider>();
    auto* d = g->addComponent<DestructibleSprite>();
    d->size = {100, 20};
    g->setActive(true);
    return d;
  }
  Node* crate(Vec2 at) {
    Node* n = scene.createNode("crate");
    n->setPosition(at);
    n->addComponent<Body>();
    n->addComponent<BoxCollider>()->setSize({1, 1});
    return n;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) physics.step();
  }
};

// The collider's loops are the region's outline with its edges split into pieces no
// longer than `piece`: each loop holds its outline's corners in order.
::testing::AssertionResult followsOutline(const EdgeCollider& edges, const GroundRegion& region, float piece) {
  const auto& loops = edges.paths();
  const auto& outline = region.paths();
  if (loops.size() != outline.size()) return ::testing::AssertionFailure() << loops.size() << " loops for " << outline.size();
  for (size_t i = 0; i < loops.size(); ++i) {
    size_t next = 0;
    for (size_t k = 0; k < loops[i].size(); ++k) {
      const Vec2 a = loops[i][k], b = loops[i][(k + 1) % loops[i].size()];
      if (Vec2::distance(a, b) > piece + 1e-3f) return ::testing::AssertionFailure() << "a piece of " << Vec2::distance(a, b);
      if (next < outline[i].size() && a == outline[i][next]) ++next;
    }
    if (next != outline[i].size()) return ::testing::AssertionFailure() << "loop " << i << " misses corners";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(GroundSpriteFixture, CollidersFollowTheCutsAndBodiesOverAHoleFallIn) {
  DestructibleSprite* g = ground();
  auto* edges = g->node()->getComponent<EdgeCollider>();
  constexpr float kPiece = 8;
  EXPECT_TRUE(edges->loop());
  EXPECT_TRUE(followsOutline(*edges, g->region(), kPiece));
  EXPECT_EQ(g->outlinePointCount(), 4);

  Node* over = crate({0, 0.55f});
  Node* beside = crate({30, 0.55f});
  steps(60);  // both settle and sleep on the intact ground
  ASSERT_NEAR(over->position2().y, 0.5f, 0.05f);
  ASSERT_FALSE(over->getComponent<Body>()->isAwake());

  const std::vector<Vec2> before = edges->paths()[0];
  EXPECT_TRUE(g->stamp(Stamp::circle({0, 0}, 8)));
  EXPECT_TRUE(followsOutline(*edges, g->region(), kPiece));
  // The cut replaced only the pieces next to it, so only bodies near it are woken: the
  // top edge away from the crater keeps its points.
  const std::vector<Vec2>& after = edges->paths()[0];
  int kept = 0, far = 0;
  for (Vec2 p : before)
    if (std::fabs(p.x) > 4 + kPiece) {
      ++far;
      kept += std::find(after.begin(), after.end(), p) != after.end();
    }
  EXPECT_GT(far, 10);
  EXPECT_EQ(kept, far);
  EXPECT_GT(g->outlinePointCount(), 10);
  EXPECT_FALSE(g->containsPoint({0, -1}));
  EXPECT_TRUE(g->containsPoint({0, -5}));
  Vec2 min, max;
  ASSERT_TRUE(g->outlineBounds(min, max));
  EXPECT_NEAR(min.x, -50, 1e-3);
  EXPECT_NEAR(max.x, 50, 1e-3);
  EXPECT_NEAR(min.y, -20, 1e-3);
  EXPECT_NEAR(max.y, 0, 1e-3);

  steps(100);
  EXPECT_LT(over->position2().y, -2.5f);  // fell into the crater (bottom at -4)
  EXPECT_GT(over->position2().y, -4.0f);  // and rests on its floor
  EXPECT_NEAR(beside->position2().y, 0.5f, 0.05f);

  // Restoring removes the crater from the outline (the crate now sits inside the solid).
  uint32_t v = g->version();
  g->restore();
  EXPECT_TRUE(g->intact());
  EXPECT_GT(g->version(), v);
  EXPECT_TRUE(followsOutline(*edges, g->region(), kPiece));
  EXPECT_EQ(g->outlinePointCount(), 4);
}

TEST_F(GroundSpriteFixture, StampAllReachesOnlySpritesOnTheMaskedLayers) {
  DestructibleSprite* a = ground(3);
  DestructibleSprite* b = ground(5);
  EXPECT_EQ(DestructibleSprite::stampAll(1 << 3, Stamp::circle({0, 0}, 6), StampMode::Erase, Color::black()), 1);
  EXPECT_FALSE(a->intact());
  EXPECT_TRUE(b->intact());
  EXPECT_EQ(DestructibleSprite::stampAll(-1, Stamp::circle({10, 0}, 6), StampMode::Erase, Color::black()), 2);
  // Refilling the first hole and the second.
  EXPECT_EQ(DestructibleSprite::stampAll(1 << 3, Stamp::circle({0, 0}, 7), StampMode::Restore, Color::black()), 1);
  EXPECT_EQ(DestructibleSprite::stampAll(1 << 3, Stamp::circle({10, 0}, 7), StampMode::Restore, Color::black()), 1);
  EXPECT_TRUE(a->intact());
  // An inactive sprite is not stamped.
  b->node()->setActive(false);
  EXPECT_EQ(DestructibleSprite::stampAll(-1, Stamp::circle({-20, 0}, 6), StampMode::Erase, Color::black()), 1);
}

TEST_F(GroundSpriteFixture, WithoutAnEdgeColliderOnlyThePictureChangesAndOneLineIsLogged) {
  DestructibleSprite* g = ground(0, false);
  EXPECT_TRUE(g->stamp(Stamp::circle({0, 0}, 6)));
  EXPECT_FALSE(g->intact());
  g->node()->setActive(false);
  g->node()->setActive(true);
  int warned = 0;
  for (auto& l : logs) warned += l.find("no EdgeCollider") != std::string::npos;
  EXPECT_EQ(warned, 1);
}

TEST_F(GroundSpriteFixture, TemplateFieldsAndStampShapeFromASpriteOutline) {
  auto t = Template::parse(R"({"name": "g", "components": [
      {"type": "EdgeCollider"},
      {"type": "DestructibleSprite", "size": [40, 10], "tileSize": [5, 5], "fillColor": "#102030",
       "rimWidth": 0.25, "orderInLayer": 7}]})",
                           "ground.json");
  ASSERT_NE(t, nullptr);
  Node* n = instantiate(t.get());
  auto* d = n->getComponent<DestructibleSprite>();
  EXPECT_EQ(d->size, (Vec2{40, 10}));
  EXPECT_EQ(d->tileSize, (Vec2{5, 5}));
  EXPECT_FLOAT_EQ(d->rimWidth, 0.25f);
  EXPECT_EQ(d->orderInLayer(), 7);
  EXPECT_EQ(d->rectangleSize(), (Vec2{40, 10}));
  EXPECT_NEAR(d->region().area(), 400, 1e-3);

  // A stamp shape with an outline is scaled to the stamp's size and turned.
  Sprite diamond;
  diamond.size = {2, 2};
  diamond.outline = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  Stamp s{&diamond, {3, 4}, {4, 2}, 90};
  auto poly = s.polygon();
  ASSERT_EQ(poly.size(), 4u);
  EXPECT_NEAR(poly[0].x, 3 + 1, 1e-4);  // (0, -1) scaled to (0, -1), turned to (1, 0)
  EXPECT_NEAR(poly[0].y, 4, 1e-4);
  EXPECT_NEAR(poly[1].y, 4 + 2, 1e-4);  // (2, 0) turned to (0, 2)
}
