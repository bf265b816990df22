// The bombs from their templates, in the frame loop: the cluster bomb's air burst and
// bomblets, the GBU-57 passing through what it meets, teleport gates, and the drop
// managers placing a bomb on a tap.
#include <cmath>

#include <limits>

#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/MapManager.h"
#include "game/skills/explosives/AtomBomb.h"
#include "game/skills/explosives/ClusterBomb.h"
#include "game/skills/explosives/DropAtomBombManager.h"
#include "game/skills/explosives/GBU_57Bomb.h"
#include "game/skills/explosives/MiniClusterBombs.h"
#include "tests/game/explosives_test_support.h"

using namespace explosives_test;

namespace {

struct BombsTest : ExplosivesFixture {
  PoolManager* pm = nullptr;
  void SetUp() override {
    ExplosivesFixture::SetUp();
    pm = pools();
  }
  // A bomb from the pool, released at rest at `at`.
  Node* release(PrefabsSkillName name, Vec2 at) {
    // Takes a bomb from its pool, places it and only then activates it, so its activation steps
    // already see the right position. The parent matters as well: the tests look for live bombs
    // and bomblets under skillObjHolder.
    Node* n = PoolManager::SpawnPool(pm->GetSkillPrefabs(name));
    EXPECT_NE(n, nullptr) << nameOf(name);
    if (!n) return nullptr;
    n->setPosition(Vec3(at, 0));
    n->setActive(true);
    n->setParent(pm->skillObjHolder());
    return n;
  }
  // Counts bombs in use and idle together, so a bomblet that has gone off and returned to the pool
  // still counts. A pool that does not exist yet gives 0.
  int poolSize(PrefabsSkillName name) {
    PoolManager::Pool* p = PoolManager::FindPool(pm->GetSkillPrefabs(name));
    return p ? p->InUseCount() + p->IdleCount() : 0;
  }
  // The tests compare this count with one taken beforehand, so effects left from earlier do not
  // matter. Without a pool the count is 0.
  int clusterEffectsShown() {
    PoolManager::Pool* p = PoolManager::FindPool(pm->GetExplodeEffect(PrefabsExplodeEffectName::ClusterBombEffect));
    return p ? static_cast<int>(p->members.size()) : 0;
  }
};

}  // namespace

TEST_F(BombsTest, AClusterBombThatHitsNothingBurstsAfterTwoSecondsIntoNineBomblets) {
  const int bombletsBefore = poolSize(PrefabsSkillName::ClusterMiniBombs);
  const int effectsBefore = clusterEffectsShown();
  // This test makes no floor, so only the bomb's own timer can set it off.
  Node* cluster = release(PrefabsSkillName::ClusterBomb, {0, 200});
  // The two runs bracket the timer: 1.96 s is just before the two seconds, and 1.96 + 0.06 = 2.02
  // s is just after.
  run(1.96f);
  EXPECT_TRUE(cluster->activeSelf());
  EXPECT_EQ(activeNamed(pm->skillObjHolder(), "ClusterMiniBombs").size(), 0u);

  // Read before the last 0.06 s, so the distance check below has to allow for the fall in those
  // frames as well as the bomblets' own flight.
  Vec2 burstAt = cluster->position2();
  run(0.06f);
  EXPECT_FALSE(cluster->activeSelf());
  EXPECT_TRUE(cluster->getComponent<ClusterBomb>()->isExplode);
  EXPECT_EQ(clusterEffectsShown(), effectsBefore + 1);
  std::vector<Node*> bomblets = activeNamed(pm->skillObjHolder(), "ClusterMiniBombs");
  ASSERT_EQ(bomblets.size(), 9u);
  EXPECT_EQ(poolSize(PrefabsSkillName::ClusterMiniBombs), bombletsBefore + 9);
  for (Node* b : bomblets) {
    // Thrown out of a box 0.6 wide and 0.3 deep under the burst, at offset x 50 per second.
    Vec2 v = velocity(b);
    // Half the box's width is 0.3, so the sideways speed is at most 0.3 x 50 = 15; the extra 0.5
    // is tolerance.
    EXPECT_LE(std::abs(v.x), 0.3f * 50 + 0.5f);
    EXPECT_LE(v.y, 0.0f);
    // The farthest corner of the box is (0.3, -0.3), at a distance of sqrt(0.09 + 0.09) =
    // sqrt(0.18), about 0.42. That gives a top speed of about 21.2 before the tolerance.
    EXPECT_LE(v.length(), std::sqrt(0.18f) * 50 + 0.5f);
    EXPECT_LE(Vec2::distance(b->position2(), burstAt), 3.0f);  // from the burst, a frame or two later
  }
}

TEST_F(BombsTest, AClusterBombThatLandsAfterOneSecondBurstsAtOnceAndNeverAgain) {
  floor(0);
  const int bombletsBefore = poolSize(PrefabsSkillName::ClusterMiniBombs);
  const int effectsBefore = clusterEffectsShown();
  Node* cluster = release(PrefabsSkillName::ClusterBomb, {0, 5.9f});  // lands after about 1 s
  // Still in the air at 0.9 s; the next run takes it to 1.2 s, past the landing but well short of
  // the timer.
  run(0.9f);
  EXPECT_TRUE(cluster->activeSelf());
  run(0.3f);
  EXPECT_FALSE(cluster->activeSelf());
  EXPECT_EQ(clusterEffectsShown(), effectsBefore + 1);
  EXPECT_EQ(poolSize(PrefabsSkillName::ClusterMiniBombs), bombletsBefore + 9);

  // The total is now 0.9 + 0.3 + 1.5 = 2.7 s. The counts must stand where the landing left them,
  // so the timer may not burst the bomb a second time.
  run(1.5f);  // past the 2 s timer
  EXPECT_FALSE(cluster->activeSelf());
  EXPECT_EQ(clusterEffectsShown(), effectsBefore + 1);
  EXPECT_EQ(poolSize(PrefabsSkillName::ClusterMiniBombs), bombletsBefore + 9);
  // The bomblets fell on the floor and went off.
  EXPECT_TRUE(activeNamed(pm->skillObjHolder(), "ClusterMiniBombs").empty());
}

TEST_F(BombsTest, ABombOnATeleportGateDoesNotExplode) {
  Node* gate = floor(0, "gun", TagAndLayerHolder::teleportGate);
  // An ordinary floor below the gate. Once the gate is switched off, the same bomb falls on to it
  // and must explode, which shows that the gate alone held it back.
  floor(-10);
  Node* atom = release(PrefabsSkillName::AtomBomb, {0, 3});
  run(1.0f);
  EXPECT_TRUE(atom->activeSelf());
  EXPECT_FALSE(atom->getComponent<AtomBomb>()->isExplode);
  gate->setActive(false);
  run(2.0f);
  EXPECT_FALSE(atom->activeSelf());
  EXPECT_TRUE(atom->getComponent<AtomBomb>()->isExplode);
}

TEST_F(BombsTest, TheGbu57DamagesAndPushesWhatItPassesAndExplodesAtItsNoseOnTheGround) {
  floor(0);
  Node* passed = object("passed", {0, 10});
  Node* nearNose = object("nearNose", {1.5f, 1});
  Node* gbu = release(PrefabsSkillName::GBU_57Bomb, {0, 20});

  // Stops on the first frame in which the object loses health, so the checks below see the pass
  // itself. The limit of 200 frames turns a miss into a failed check instead of an endless loop.
  for (int i = 0; i < 200 && base(passed)->health() == 1000; ++i) frame();
  // The pass alone costs between 30 and 50 health.
  EXPECT_GE(base(passed)->health(), 950);
  EXPECT_LE(base(passed)->health(), 970);
  EXPECT_TRUE(gbu->activeSelf());  // passes through
  EXPECT_FALSE(activeNamed(pm->effectHolder(), "DirtThroughBuilding").empty());
  frame();
  EXPECT_LT(velocity(passed).y, -5);  // pushed away from the bomb, which is above it

  for (int i = 0; i < 200 && gbu->activeSelf(); ++i) frame();
  ASSERT_FALSE(gbu->activeSelf());
  // The bomb is inactive by now, but its node and its throughPos child still hold the place where
  // it went off.
  Vec2 nose = gbu->getComponent<GBU_57Bomb>()->throughPos->position2();
  EXPECT_NEAR(nose.y, 0, 0.5f);
  EXPECT_GE(base(nearNose)->health(), 1000 - 59);
  EXPECT_LE(base(nearNose)->health(), 1000 - 49);
  // The push has a fixed size and points from the nose to the object. With the nose at (0, 0) and
  // the object at (1.5, 1), the direction is about (0.83, 0.55).
  Vec2 expected = (nearNose->position2() - nose).normalized() * GBU_57Bomb::forceInBlock;
  EXPECT_NEAR(velocity(nearNose).x, expected.x, 0.5f);
  EXPECT_NEAR(velocity(nearNose).y, expected.y, 0.5f);
  // The fireball (4 across at scale 1) spans the blast's 14.
  bool bigBlast = false;
  // The random explosion has several variants, so only the start of the name is compared. The
  // expected scale is 14 / 4 = 3.5.
  for (Node* c : pm->effectHolder()->children())
    if (c->activeSelf() && c->name().rfind("RandomExplode", 0) == 0)
      bigBlast = c->localScale() == Vec3(3.5f, 3.5f, 3.5f);
  EXPECT_TRUE(bigBlast);
}

TEST_F(BombsTest, ATapDropsAnAtomBombAtRestAtThePointerOnTheTopEdgeOfTheStartingView) {
  input.setScreenSize(1280, 720);
  Node* rig = scene.createNode("CameraRig");
  // The rig stays inactive until its position, its camera child and the manager are all in place,
  // so that CameraManager starts on a complete rig.
  rig->setActive(false);
  rig->setLocalPosition(Vec3(12, 5, -10));
  Node* camNode = scene.createNode("Main Camera", rig);
  auto* cam = camNode->addComponent<Camera>();
  cam->orthographicSize = 40;
  cam->setScreenSize({1280, 720});
  rig->addComponent<CameraManager>();
  rig->setActive(true);
  Node* managerNode = scene.createNode("DropAtomBombManager");
  managerNode->addComponent<DropAtomBombManager>();

  // A used bomb waiting in the pool still carries the speed it had.
  Node* used = release(PrefabsSkillName::AtomBomb, {0, 0});
  used->getComponent<Body>()->setVelocity({3, -30});
  // Sent back while moving at (3, -30). The drop must reuse this very bomb and clear that speed,
  // as the checks on `used` and on the velocity show.
  PoolManager::Despawn(used, true);

  frame();
  // The view is 80 units high over 720 pixels, or 1/9 unit per pixel. With the camera at x = 12,
  // this tap is at 12 + 320 / 9, about 47.6.
  const Vec2 tap{960, 500};
  input.injectTouchBegin(1, tap);
  frame();
  input.injectTouchEnd(1, tap);
  frame();

  std::vector<Node*> bombs = activeNamed(pm->skillObjHolder(), "AtomBomb");
  ASSERT_EQ(bombs.size(), 1u);
  EXPECT_EQ(bombs[0], used);  // from the pool
  EXPECT_NEAR(bombs[0]->position2().x, cam->screenToWorld(tap).x, 1e-3);
  // Only x comes from the tap. The height is the top edge of the view at its original size,
  // wherever on the screen the tap was.
  float top = CameraManager::instance->GetTopPosButOriginalSize().y;
  EXPECT_NEAR(bombs[0]->position2().y, top, 0.25f);  // one step of falling at most
  EXPECT_LT(velocity(bombs[0]).length(), 0.5f);
}

TEST_F(BombsTest, ATapWhileTheViewIsNotOverAMapDropsNothing) {
  // After a map that could not be built the camera may sit at the float limits.
  struct Case {
    Vec3 rigAt;
    float size;
  };
  // The first case puts the rig close to the largest float (about 3.4e38); the second keeps a
  // normal position but has a view size that is not a number. Neither gives a usable drop point.
  for (const Case& c : {Case{{3.0e38f, 0, -10}, 40}, Case{{0, 0, -10}, std::numeric_limits<float>::quiet_NaN()}}) {
    SCOPED_TRACE(c.rigAt.x);
    input.setScreenSize(1280, 720);
    Node* rig = scene.createNode("CameraRig");
    rig->setActive(false);
    rig->setLocalPosition(c.rigAt);
    auto* cam = scene.createNode("Main Camera", rig)->addComponent<Camera>();
    cam->orthographicSize = c.size;
    cam->setScreenSize({1280, 720});
    rig->addComponent<CameraManager>();
    rig->setActive(true);
    Node* managerNode = scene.createNode("DropAtomBombManager");
    managerNode->addComponent<DropAtomBombManager>();
    frame();
    input.injectTouchBegin(1, {640, 300});
    frame();
    input.injectTouchEnd(1, {640, 300});
    frame();
    EXPECT_TRUE(activeNamed(pm->skillObjHolder(), "AtomBomb").empty());
    // The next round builds its own rig and manager, so this pair has to go first, or two managers
    // would answer one tap.
    rig->destroy();
    managerNode->destroy();
    frame();
  }
}

TEST_F(BombsTest, ABombTappedAtTheScreensEdgeFallsClearOfTheSideBorders) {
  input.setScreenSize(1280, 720);
  Node* rig = scene.createNode("CameraRig");
  rig->setActive(false);
  rig->setLocalPosition(Vec3(0, 5, -10));
  auto* cam = scene.createNode("Main Camera", rig)->addComponent<Camera>();
  cam->orthographicSize = 40;
  cam->setScreenSize({1280, 720});
  rig->addComponent<CameraManager>();
  rig->setActive(true);
  scene.createNode("DropAtomBombManager")->addComponent<DropAtomBombManager>();
  // The camera stands at the left border; the right one is just off screen.
  const float left = cam->screenToWorld({0, 0}).x, right = cam->screenToWorld({1280, 0}).x + 0.5f;
  const Vec2 savedLeft = MapManager::leftBorderPos, savedRight = MapManager::rightBorderPos;
  MapManager::leftBorderPos = {left, 0};
  MapManager::rightBorderPos = {right, 0};
  frame();
  // One pixel inside each edge, about x = -71 and 71. Bombs dropped exactly there would overlap
  // the borders, so both have to be moved inward.
  for (float px : {1.0f, 1279.0f}) {
    input.injectTouchBegin(1, {px, 400});
    frame();
    input.injectTouchEnd(1, {px, 400});
    frame();
  }
  // The borders are static and outlive the test. They are put back before the ASSERT below, which
  // leaves the function when it fails.
  MapManager::leftBorderPos = savedLeft;
  MapManager::rightBorderPos = savedRight;
  std::vector<Node*> bombs = activeNamed(pm->skillObjHolder(), "AtomBomb");
  ASSERT_EQ(bombs.size(), 2u);
  // Each border reaches 0.5 inward; the bomb is 1.7 wide.
  for (Node* b : bombs) {
    // Half the bomb's width is 0.85, so its centre must stay 0.5 + 0.85 = 1.35 from the border, at
    // about -69.8 or further right.
    EXPECT_GE(b->position2().x - 0.85f, left + 0.5f) << b->position2().x;
    EXPECT_LE(b->position2().x + 0.85f, right - 0.5f) << b->position2().x;
  }
}
