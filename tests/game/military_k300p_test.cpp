// The K-300P from its templates: the truck's entry side and launch rhythm, the missile's
// flight (cold launch, pitch-over toward the target, lid off, armed only under its main
// engine) and the large blast it ends in.
#include <cmath>
#include <set>

#include "game/skills/military/K300PBastionMissile.h"
#include "game/skills/military/K300PTruck.h"
#include "game/skills/military/ViewEdges.h"
#include "tests/game/military_test_support.h"

using namespace military_test;

namespace {

struct K300PTest : RaidFixture {
  K300PBastionMissile* missile(Vec2 at) {
    auto* m = spawn<K300PBastionMissile>(PrefabsSkillName::K300PBastionMissile);
    m->node()->setActive(true);
    m->node()->setPosition(Vec3(at, 0));
    m->node()->setRotation(0);
    return m;
  }
};

}  // namespace

TEST_F(K300PTest, AnUnarmedMissilePassesThroughWhatItTouchesAndAnArmedOneBlowsUp) {
  Node* target = object("target", {0, 3}, "building1", 1000);
  K300PBastionMissile* m = missile({0, -2});
  m->Launch({40, -10});  // cold launch straight up through the target
  run(0.3f);
  EXPECT_FALSE(m->isExplode);
  EXPECT_EQ(base(target)->health(), 1000);
  PoolManager::Despawn(m->node(), true);

  K300PBastionMissile* armed = missile({0, -6});
  armed->canExplodeInContact = true;
  armed->missileRb2->setGravityScale(0);
  armed->missileRb2->setVelocity({0, 20});
  run(0.4f);
  EXPECT_TRUE(armed->isExplode);
  EXPECT_GE(base(target)->health(), 1000 - 100);
  EXPECT_LE(base(target)->health(), 1000 - 80);
}

TEST_F(K300PTest, ATruckLaunchesTwoMissilesFourSecondsApartFromTheEdgeOppositeTheTarget) {
  const OriginalEdges edges = [] {
    CameraManager& c = *CameraManager::instance;
    return OriginalEdges{c.GetLeftPosButOriginalSize().x, c.GetRightPosButOriginalSize().x, 0};
  }();
  struct Case {
    Vec2 target;
    bool fromLeft;
  };
  for (const Case& c : {Case{{30, -25}, true}, Case{{0, -25}, false}}) {
    SCOPED_TRACE(c.target.x);
    auto* truck = spawn<K300PTruck>(PrefabsSkillName::K300PBastionTruck);
    truck->SpawnTruck(c.target);
    EXPECT_EQ(truck->facingLeft(), !c.fromLeft);
    EXPECT_FLOAT_EQ(truck->spawnPos.x, c.fromLeft ? edges.left - 15 : edges.right + 15);
    EXPECT_FLOAT_EQ(truck->spawnPos.y, -30.88f);

    std::vector<float> launches;
    std::set<K300PBastionMissile*> flying;
    float raisedAt = -1;
    for (int i = 0; i < 1500 && launches.size() < 2; ++i) {
      frame();
      if (raisedAt < 0 && truck->phase == K300PTruck::Phase::launching) raisedAt = engine::time().now();
      for (K300PBastionMissile* m : live<K300PBastionMissile>())
        if (flying.insert(m).second) launches.push_back(engine::time().now());
    }
    ASSERT_EQ(launches.size(), 2u);
    EXPECT_NEAR(launches[1] - launches[0], K300PTruck::missileCountdown, 0.021f);
    EXPECT_NEAR(truck->towerAxis->localRotation(), 90, 0.01f);  // the launcher is up
    EXPECT_FALSE(truck->missileFake->activeSelf());
    PoolManager::Despawn(truck->node(), true);
    for (K300PBastionMissile* m : live<K300PBastionMissile>()) PoolManager::Despawn(m->node(), true);
  }
}

TEST_F(K300PTest, AMissileClimbsPitchesOverTowardItsTargetShedsItsLidAndDivesIntoABigBlast) {
  // Twenty objects well inside the blast's 15 units, and one more beyond the twentieth.
  std::vector<Node*> near;
  // The Part's turn (40 degrees a second for 2.7 s) brings the nose at most 18 degrees
  // below level: the target lies far enough away for that.
  const Vec2 target{120, -27};
  for (int i = 0; i < 24; ++i)
    near.push_back(object("near" + std::to_string(i), target + Vec2{(i % 6) * 1.5f - 4, (i / 6) * 1.5f - 1}));
  floor(-30.88f)->getComponent<BoxCollider>()->setSize({600, 2});
  K300PBastionMissile* m = missile({0, -25});
  m->Launch(target);

  float pitchStart = -1, armedAt = -1, launchedAt = engine::time().now();
  int lids = 0;
  float lastRot = 0;
  for (int i = 0; i < 800 && !m->isExplode; ++i) {
    frame();
    if (pitchStart < 0 && m->stage == K300PBastionMissile::Stage::pitchOver) pitchStart = engine::time().now() - launchedAt;
    if (armedAt < 0 && m->canExplodeInContact) armedAt = engine::time().now() - launchedAt;
    if (m->stage == K300PBastionMissile::Stage::lidOff) lids = 0;
    lastRot = m->node()->rotation();
    for (Node* c : pm->skillObjHolder()->children()) lids += c->activeSelf() && c->name() == "K300PBastionLid";
  }
  ASSERT_TRUE(m->isExplode);
  EXPECT_LT(Vec2::distance(m->node()->position2(), target), K300PBastionMissile::damageRadius);
  // Each wait ends in the first frame at or after its time: up to a frame late per wait.
  const float pitch = 0.3f + 0.2f + 0.18f + 0.8f, armed = pitch + 0.8f + 1 + 0.3f + 0.6f;
  EXPECT_GE(pitchStart, pitch - 1e-3f);
  EXPECT_LE(pitchStart, pitch + 4 * 0.02f + 1e-3f);
  EXPECT_GE(armedAt, armed - 1e-3f);
  EXPECT_LE(armedAt, armed + 8 * 0.02f + 1e-3f);
  EXPECT_LT(lastRot, -45);  // nose turned from straight up toward the target on the right
  EXPECT_GE(lids, 1);        // the lid fell off and stays
  int damaged = 0;
  for (Node* n : near) {
    const float h = base(n)->health();
    if (h < 1000) {
      ++damaged;
      EXPECT_GE(h, 1000 - 100);
      EXPECT_LE(h, 1000 - 80);
    }
  }
  EXPECT_EQ(damaged, K300PBastionMissile::blocksAffectedCount);
}
