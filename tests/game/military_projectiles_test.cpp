// The projectiles of the military skills from their templates, in the frame loop: the
// bullet base against a thin wall, the RPG launcher's fire interval and aim, the rocket's
// hit and expiry, the cruise missile's path, straight flight and end, and the path drawn
// with the finger.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ThickLine.h"
#include "game/camera/CameraManager.h"
#include "game/skills/military/BulletBase.h"
#include "game/skills/military/CruiseMissile.h"
#include "game/skills/military/CruiseMissileManager.h"
#include "game/skills/military/RpgBullet.h"
#include "game/skills/military/RpgGun.h"
#include "tests/game/military_test_support.h"

using namespace military_test;

namespace {

// A bare bullet (kinematic fast mover, trigger box on "bullet"). Without a pool its
// return destroys it: the counts outlive it.
struct TestBullet : BulletBase {
  static inline int hits = 0;
  void InitData() override { speed = 400; }
  void OnHit(engine::Collider& c) override {
    ++hits;
    BulletBase::OnHit(c);
  }
};

struct MilitaryTest : MilitaryFixture {};

}  // namespace

TEST_F(MilitaryTest, AFastBulletHitsAWallThinnerThanOneStepAndSpreadsAtMost1Point7Degrees) {
  Node* target = wall(30, 0.2f);  // 8 units of travel per step, a wall 0.2 thick
  const float healthBefore = base(target)->health();
  Node* n = scene.createNode("bullet");
  n->setActive(false);
  n->setLayer(Layers::nameToLayer("bullet"));
  auto* body = n->addComponent<Body>();
  body->setType(BodyType::Kinematic);
  body->setFastMover(true);
  auto* box = n->addComponent<BoxCollider>();
  box->setSize({0.1f, 0.4f});
  box->setTrigger(true);
  auto* bullet = n->addComponent<TestBullet>();
  n->setActive(true);
  Restore<int> hits(TestBullet::hits, 0);
  bullet->SetStart({0, 0}, {1, 0}, 1);
  const Vec2 up = n->up();
  EXPECT_LE(std::abs(engine::atan2Deg(up.y, up.x)), BulletBase::SPREAD_ANGLE + 1e-3f);
  EXPECT_NEAR(body->velocity().length(), 400, 0.5f);
  engine::Ref<Node> alive(n);
  run(0.2f);
  EXPECT_EQ(TestBullet::hits, 1);
  EXPECT_FALSE(alive);  // spent at its first hit
  EXPECT_EQ(base(target)->health(), healthBefore);  // the base deals no damage
}

TEST_F(MilitaryTest, ABulletThatHitsNothingExpiresAfterItsLifetime) {
  Node* n = scene.createNode("bullet");
  n->setActive(false);
  auto* body = n->addComponent<Body>();
  body->setType(BodyType::Kinematic);
  n->addComponent<BoxCollider>()->setTrigger(true);
  auto* bullet = n->addComponent<TestBullet>();
  n->setActive(true);
  Restore<int> hits(TestBullet::hits, 0);
  bullet->SetStart({0, 0}, {0, 1}, 0.01f);
  engine::Ref<Node> alive(n);
  run(1.9f);
  EXPECT_TRUE(alive);
  run(0.2f);
  EXPECT_FALSE(alive);  // no pool: its return destroys it
  EXPECT_EQ(TestBullet::hits, 0);
}

TEST_F(MilitaryTest, TheLauncherFiresAtOnceThenEveryThreeSecondsAlongItsAim) {
  Node* gunNode = spawn(PrefabsSkillName::RpgGun, {0, 0});
  auto* gun = gunNode->getComponent<RpgGun>();
  // Enabled, it looks at the world origin; aimed, it keeps its direction.
  gunNode->setRotation(30);
  run(0.1f);
  EXPECT_TRUE(live("RpgBullet").empty());  // not fired before the release
  gun->activeShooting = true;
  frame();
  ASSERT_EQ(live("RpgBullet").size(), 1u);
  Node* first = live("RpgBullet")[0];
  EXPECT_NEAR(first->rotation(), 30, 1e-3);
  const Vec2 v = velocity(first);
  EXPECT_NEAR(engine::atan2Deg(v.y, v.x), 30, 3);  // low gravity bends it a little
  run(2.9f);
  EXPECT_EQ(gun->shots, 1);
  run(0.2f);
  EXPECT_EQ(gun->shots, 2);
  run(3.0f);
  EXPECT_EQ(gun->shots, 3);
}

TEST_F(MilitaryTest, ARocketExplodesOnAWallAndOneThatHitsNothingExpiresAfter3Point5Seconds) {
  Node* target = wall(12, 0.3f);
  Node* rocket = spawn(PrefabsSkillName::RpgBullet, {0, 0});
  auto* r = rocket->getComponent<RpgBullet>();
  r->SpawnBullet();
  run(0.4f);
  EXPECT_NEAR(velocity(rocket).x, RpgBullet::initialForce, 0.5f);  // the impulse on a mass of 1
  for (int i = 0; i < 200 && !r->isExplode; ++i) frame();
  EXPECT_TRUE(r->isExplode);
  EXPECT_LT(base(target)->health(), 1000 - RpgBullet::dameToBlock.x + 1);
  EXPECT_TRUE(r->wailForSmokeClears);
  EXPECT_TRUE(rocket->activeSelf());  // hidden, until its trail has faded
  run(2.0f);
  EXPECT_FALSE(rocket->activeSelf());

  target->setActive(false);
  rocket = spawn(PrefabsSkillName::RpgBullet, {0, 0});
  r = rocket->getComponent<RpgBullet>();
  r->SpawnBullet();
  run(3.4f);
  EXPECT_FALSE(r->wailForSmokeClears);
  // Accelerating at 120 from 0.5 s on: far faster than one wall per step.
  EXPECT_GT(velocity(rocket).length(), 300);
  run(0.2f);
  EXPECT_TRUE(r->wailForSmokeClears);
  EXPECT_FALSE(r->isExplode);
}

TEST_F(MilitaryTest, TheCruiseMissileFollowsItsPathThenFliesStraightOnAndExplodesAtTheEnd) {
  Node* n = spawn(PrefabsSkillName::CruiseMissile, {0, 0});
  auto* m = n->getComponent<CruiseMissile>();
  m->LoadPath({{0, 0}, {30, 0}, {30, 30}});
  run(0.5f);
  EXPECT_NEAR(n->position2().y, 0, 1e-3);  // on the first leg at 30 units per second
  EXPECT_NEAR(n->position2().x, 15, 0.7f);
  run(1.0f);  // at the corner; turning at 200 degrees per second toward the next point
  EXPECT_NEAR(n->position2().x, 30, 1e-3);
  run(0.3f);
  EXPECT_GT(n->rotation(), 45);
  run(0.8f);
  EXPECT_TRUE(m->loseControl);
  EXPECT_NEAR(n->position2().x, 30, 1e-3);
  EXPECT_NEAR(n->rotation(), 90, 1);
  const float yAtEnd = n->position2().y;
  run(4.9f - (yAtEnd - 30) / CruiseMissile::speed);
  EXPECT_TRUE(n->activeSelf());
  run(0.3f);
  EXPECT_TRUE(m->isExplode);
  EXPECT_NEAR(n->position2().y, 30 + CruiseMissile::LOSE_CONTROL_DISTANCE, 0.7f);
}

TEST_F(MilitaryTest, TheCruiseMissileExplodesOnWhatItTouches) {
  Node* target = wall(25, 0.6f);  // the nose reaches it after about 0.8 s
  Node* n = spawn(PrefabsSkillName::CruiseMissile, {0, 0});
  auto* m = n->getComponent<CruiseMissile>();
  m->LoadPath({{0, 0}, {40, 0}});
  run(0.5f);
  EXPECT_FALSE(m->isExplode);
  run(0.5f);
  EXPECT_TRUE(m->isExplode);
  EXPECT_FALSE(n->activeSelf());
  EXPECT_LT(base(target)->health(), 1000 - CruiseMissile::damageToBlock.x + 1);
}

TEST_F(MilitaryTest, ADrawnPathLaunchesAMissileAtLiftOffAndTooShortAPathLaunchesNothing) {
  camera();
  auto* manager = scene.createNode("CruiseMissileManager")->addComponent<CruiseMissileManager>();
  manager->skillType = SkillManagerCore::SkillType::other;
  frame();

  struct Case {
    int moves;
    float stepPx;
    int maxPoints;
    size_t missiles;
  };
  // A drag of 30 frames records a point every 0.02-0.05 s; one of 2 px steps never moves
  // 10 px from the last sample; a cap of 3 points stops the path but still launches.
  for (Case c : {Case{30, 20, 500, 1}, Case{30, 0.2f, 500, 0}, Case{30, 20, 3, 1}}) {
    SCOPED_TRACE(c.stepPx);
    manager->maxPoints = c.maxPoints;
    const size_t before = live("CruiseMissile").size();
    Vec2 p{300, 360};
    input.injectTouchBegin(1, p);
    frame();
    int most = 0;
    for (int i = 0; i < c.moves; ++i) {
      p.x += c.stepPx;
      input.injectTouchMove(1, p);
      frame();
      most = std::max(most, manager->pathLine->pointCount());
    }
    EXPECT_LE(most, c.maxPoints);
    EXPECT_EQ(static_cast<int>(manager->pathPoints.size()), most);
    input.injectTouchEnd(1, p);
    frame();
    EXPECT_EQ(manager->pathLine->pointCount(), 0);  // cleared in the lift-off frame
    EXPECT_TRUE(manager->pathPoints.empty());
    EXPECT_EQ(live("CruiseMissile").size(), before + c.missiles);
    for (Node* m : live("CruiseMissile")) PoolManager::Despawn(m, true);
  }
}
