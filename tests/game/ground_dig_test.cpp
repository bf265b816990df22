// The diggable ground: craters merge, what stands over them falls in, a map load
// restores the ground, and bad set-ups are reported once.
#include "engine/ground/DestructibleSprite.h"
#include "engine/ground/GroundComponents.h"
#include "engine/physics/EdgeCollider.h"
#include "game/world/DigInGround.h"
#include "blocks_test_support.h"

using namespace blocks_test;

namespace {

// Loads the ground template into the block test scene, digs into it through DigInGround and judges
// the result by the region, outline and collider the sprite ends up with. SetUp registers the
// ground components before loading the template, then hands the ground's body to physics. The
// tests reach the dig component and its sprite through the fixture and measure heights from
// kSurface. The last test builds its own faulty grounds from JSON text.
struct GroundFixture : BlockFixture {
  DigInGround* dig = nullptr;
  engine::DestructibleSprite* sprite = nullptr;
  static constexpr float kSurface = GroundLayer::GroundYPos;

  void SetUp() override {
    BlockFixture::SetUp();
    registerGroundComponents();
    Node* g = instantiate(Template::load("Test/Blocks2/Ground"));
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use dig
    // and sprite without null checks.
    ASSERT_NE(g, nullptr);
    dig = g->getComponent<DigInGround>();
    ASSERT_NE(dig, nullptr);
    ASSERT_EQ(DigInGround::instance.get(), dig);
    sprite = dig->destructibleScript.get();
    ASSERT_NE(sprite, nullptr);
    physics.setGroundBody(g->getComponent<Body>());
  }
  // Uncut ground is a rectangle 400 wide, from x = -200, and 40 high. The area missing from those
  // 16000 square units is what the stamps cut out.
  float removedArea() const { return 400 * 40 - sprite->region().area(); }
};

}  // namespace

TEST_F(GroundFixture, OverlappingHolesMergeAndABlockAboveFallsIn) {
  EXPECT_EQ(dig->mainSprite.get(), sprite->node()->getComponent<SpriteRenderer>());
  EXPECT_EQ(dig->digLayer.value, Layers::mask({"ground"}));
  EXPECT_EQ(dig->OutlinePointCount(), 4);
  Vec2 min, max;
  ASSERT_TRUE(dig->OutlineBounds(min, max));
  EXPECT_NEAR(max.y, kSurface, 1e-3);
  EXPECT_NEAR(min.x, -200, 1e-3);

  // A block welded to the ground over the first crater, another one far from both.
  auto* over = block("over", {3, kSurface + 0.5f}, NodeID::BrickWall, 0, nullptr, true);
  // At x = 40 it is 35 units from the nearer crater's centre, so it shows that cutting welds stays
  // local.
  auto* away = block("away", {40, kSurface + 0.5f}, NodeID::BrickWall, 0, nullptr, true);
  // Both blocks settle first, so a later drop can only come from the digging.
  ticks(30);
  ASSERT_NEAR(over->node()->position2().y, kSurface + 0.5f, 0.05f);

  dig->DigAHole({0, kSurface}, 10);
  float first = removedArea();
  dig->DigAHole({5, kSurface}, 10);
  float both = removedArea();
  EXPECT_LT(both, 2 * first - 1);  // the overlap came out once
  EXPECT_GT(both, first + 1);
  ASSERT_EQ(sprite->region().paths().size(), 1u);  // one crater in the one outline
  EXPECT_FALSE(sprite->containsPoint({2.5f, kSurface - 3}));
  EXPECT_TRUE(over->isJointBreak);   // its weld to ground that is gone was cut
  EXPECT_FALSE(away->isJointBreak);

  ticks(100);
  EXPECT_LT(over->node()->position2().y, kSurface - 2);
  EXPECT_NEAR(away->node()->position2().y, kSurface + 0.5f, 0.05f);
  EXPECT_TRUE(away->fj2->isJoined());

  nlohmann::json d = dig->DumpOutline();
  EXPECT_EQ(d["points"], dig->OutlinePointCount());
  EXPECT_EQ(d["paths"], 1);
  EXPECT_EQ(d["intact"], false);
  EXPECT_NEAR(d["max"][1].get<float>(), kSurface, 1e-3);
}

TEST_F(GroundFixture, LoadingAMapRestoresTheGround) {
  MapManager* maps = mapManager();
  auto* gm = manager<GameManager>("GameManager");
  // LoadMap counts from 0, so index 99 reads the file numbered 100. Its single record is the one
  // block counted at the end.
  writeBuiltInMap(100, mapText({record("w", "BrickWall", {0, -25.48f})}));
  // Centres 30 apart keep these size 12 holes separate, and their edges push the outline from 4
  // points to over 40.
  for (float x : {-30.f, 0.f, 30.f, 60.f}) dig->DigAHole({x, kSurface - 2}, 12);
  EXPECT_FALSE(sprite->intact());
  EXPECT_GT(dig->OutlinePointCount(), 40);
  withTestResources([&] { gm->LoadMap(99); });
  EXPECT_TRUE(sprite->intact());
  EXPECT_EQ(dig->OutlinePointCount(), 4);
  // The collider is the untouched rectangle again: every point on its sides.
  Vec2 lo, hi;
  ASSERT_TRUE(sprite->region().bounds(lo, hi));
  const auto& loops = sprite->node()->getComponent<EdgeCollider>()->paths();
  ASSERT_EQ(loops.size(), 1u);
  for (Vec2 p : loops[0]) EXPECT_TRUE(p.x == lo.x || p.x == hi.x || p.y == lo.y || p.y == hi.y) << p.x << ", " << p.y;
  EXPECT_EQ(blocks(maps).size(), 1u);
}

TEST_F(GroundFixture, StampsOutsideTheDigLayerOrOfNoSizeChangeNothing) {
  dig->digLayer.value = Layers::mask({"building1"});
  dig->DigAHole({0, kSurface}, 10);
  EXPECT_TRUE(sprite->intact());
  // -1 sets all mask bits, so the layer no longer blocks a stamp and the next three are turned
  // away for their size or position alone.
  dig->digLayer.value = -1;
  dig->DigAHole({0, kSurface}, 0);
  dig->DigAHole({0, kSurface}, -3);
  dig->DigAHole({NAN, kSurface}, 3);
  EXPECT_TRUE(sprite->intact());
  dig->Paint = engine::StampMode::Restore;  // a restoring stamp on intact ground
  dig->DigAHole({0, kSurface}, 10);
  EXPECT_TRUE(sprite->intact());
}

TEST_F(GroundFixture, AGroundWithoutADestructibleSpriteOrWithABadLayerIsReportedOnce) {
  logs.clear();
  auto bare = Template::parse(R"({"name": "G", "components": [{"type": "DigInGround"}],
                                  "children": [{"name": "mainSprite", "components": [{"type": "SpriteRenderer"}]}]})",
                              "bare.json");
  ASSERT_NE(bare, nullptr);
  Node* g = instantiate(bare.get());
  auto* d = g->getComponent<DigInGround>();
  EXPECT_EQ(logsWith("no \"mainSprite\" child with a DestructibleSprite"), 1);
  d->DigAHole({0, 0}, 5);  // quietly nothing
  d->RefreshGround();
  EXPECT_EQ(d->OutlinePointCount(), 0);
  EXPECT_TRUE(d->DumpOutline().is_null());

  logs.clear();
  auto wrong = Template::parse(R"({"name": "G", "components": [{"type": "DigInGround", "digLayer": ["nowhere"]}]})",
                               "wrong.json");
  // An unknown layer name makes the parse fail, so no ground is built, and the one log line names
  // both the layer and the file.
  EXPECT_EQ(wrong, nullptr);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("nowhere"), std::string::npos);
  EXPECT_NE(logs[0].find("wrong.json"), std::string::npos);
}
