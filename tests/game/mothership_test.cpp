// The mothership from its template, in the frame loop: the attack's timeline from the
// flight in to the return to the pool, the burn on the target, laser explosions at most
// once per 0.6 s per beam, the call rate limit, and a ship returned mid-attack.
#include "blocks_test_support.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/special/ToiletMotherShipControl.h"
#include "game/skills/special/ToiletMotherShipManager.h"

using namespace blocks_test;

namespace {

using Phase = ToiletMotherShipControl::Phase;

struct MothershipFixture : BlockFixture {
  Restore<float> lastCall{ToiletMotherShipManager::lastTimeSpawnToiletMotherShip, 0};
  Node* groundNode = nullptr;

  void SetUp() override {
    BlockFixture::SetUp();
    groundNode = scene.createNode("ground");
    groundNode->setActive(false);
    groundNode->setLayer(Layers::nameToLayer("ground"));
    groundNode->setTag(TagAndLayerHolder::groundTag);
    groundNode->setPosition(Vec2{0, -32});
    groundNode->addComponent<Body>()->setType(BodyType::Static);
    groundNode->addComponent<BoxCollider>()->setSize({600, 2});
    groundNode->setActive(true);
  }
  ToiletMotherShipControl* ship(Vec2 attack) {
    Node* n = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::ToiletMotherShip));
    EXPECT_NE(n, nullptr);
    if (!n) return nullptr;
    n->setActive(true);
    n->setParent(pools->skillObjHolder());
    auto* s = n->getComponent<ToiletMotherShipControl>();
    s->AttackThisPos(attack);
    return s;
  }
  // Frames until the ship's phase is `p` (at most `seconds`); the time it took.
  float until(ToiletMotherShipControl* s, Phase p, float seconds = 20) {
    float t = 0;
    while (s->phase() != p && t < seconds) {
      tick();
      t += Time::kFixedStep;
    }
    EXPECT_EQ(s->phase(), p);
    return t;
  }
  static bool shown(const engine::LineRenderer* l) { return l && l->visible; }
};

}  // namespace

TEST_F(MothershipFixture, TheAttackBurnsTheTargetSweepsFadesAndFliesOffTheMap) {
  MapManager::rightBorderPos = {120, 0};
  MapManager::leftBorderPos = {-120, 0};
  // Far right of the camera (none here: the ship picks its side at random), on the ground.
  auto* target = block("target", {0, -30.4f}, NodeID::BrickWall, 0, nullptr, false, BodyType::Static);
  target->maxHealth = 1e6f;
  const float health = target->health();
  ToiletMotherShipControl* s = ship({0, -30.4f});
  Node* n = s->node();
  const bool fromLeft = s->lookRight();
  EXPECT_FLOAT_EQ(n->localScale().x, fromLeft ? 1 : -1);
  EXPECT_EQ(s->phase(), Phase::flyingIn);

  until(s, Phase::shaking);
  const float stopX = n->position2().x;  // 30-45 units before the target, level
  EXPECT_GE(std::abs(stopX), 30 - 0.1f);
  EXPECT_LE(std::abs(stopX), 45 + 0.1f);
  EXPECT_EQ(stopX < 0, fromLeft);
  EXPECT_NEAR(until(s, Phase::aiming), 2.3f, 0.05f);
  EXPECT_NEAR(until(s, Phase::firing), 0.4f, 0.05f);
  EXPECT_NEAR(until(s, Phase::burning), 0.1f, 0.05f);
  EXPECT_TRUE(shown(s->gunLaser.get()) && shown(s->eyeLaser.get()));

  const float burn = until(s, Phase::sweeping);
  EXPECT_NEAR(burn, ToiletMotherShipControl::laserAttackTime + 0.2f, 0.06f);
  EXPECT_LT(target->health(), health);  // burnt
  EXPECT_GE(s->laserExplosions(), 1);
  EXPECT_LE(s->laserExplosions(), 4);  // at most two per beam in 1.19 s
  const Vec2 sweepStart = s->gunLaser->position(1);
  EXPECT_NEAR(until(s, Phase::fading), 2.5f, 0.05f);
  const Vec2 sweepEnd = s->gunLaser->position(1);
  EXPECT_GT(fromLeft ? sweepEnd.x - sweepStart.x : sweepStart.x - sweepEnd.x, 5);  // swept forward

  until(s, Phase::returning, 1.0f);
  EXPECT_FALSE(shown(s->gunLaser.get()) || shown(s->eyeLaser.get()));
  until(s, Phase::flyingAway, 1.0f);
  for (int i = 0; i < 500 && n->activeSelf(); ++i) tick();
  EXPECT_FALSE(n->activeSelf());  // back in its pool, beyond the map's border
  EXPECT_GT(std::abs(n->position2().x), 120 + 9);
  EXPECT_EQ(n->position2().x > 0, fromLeft);
}

TEST_F(MothershipFixture, AShipReturnedMidAttackStopsEverythingAndComesBackClean) {
  auto* target = block("target", {0, -30.4f}, NodeID::BrickWall, 0, nullptr, false, BodyType::Static);
  target->maxHealth = 1e6f;
  ToiletMotherShipControl* s = ship({0, -30.4f});
  until(s, Phase::burning);
  ticks(10);
  pools->RefreshPool();  // a map reset
  EXPECT_FALSE(s->node()->activeSelf());
  EXPECT_FALSE(shown(s->gunLaser.get()) || shown(s->eyeLaser.get()));
  EXPECT_EQ(s->lastGunHit.get(), nullptr);
  const float health = target->health();
  ticks(200);
  EXPECT_EQ(target->health(), health);  // nothing runs on the returned ship

  ToiletMotherShipControl* again = ship({0, -30.4f});
  EXPECT_EQ(again, s);  // the same instance from the pool
  for (Node* part : {s->mainGunAxis.get(), s->headAxis.get(), s->body1.get(), s->body2.get(), s->body3.get()})
    EXPECT_FLOAT_EQ(part->localRotation(), 0) << part->name();
  EXPECT_FLOAT_EQ(s->gunLaser->width, ToiletMotherShipControl::laserInGunWidth);
  EXPECT_FLOAT_EQ(s->eyeLaser->width, ToiletMotherShipControl::laserInEyeWidth);
  EXPECT_EQ(s->phase(), Phase::flyingIn);
}

TEST_F(MothershipFixture, CallsLessThanThreeTenthsOfASecondApartCallOneShip) {
  auto* m = manager<ToiletMotherShipManager>("ToiletMotherShipManager");
  auto ships = [&] {
    std::vector<ToiletMotherShipControl*> out;
    pools->skillObjHolder()->getComponentsInChildren(out, false);
    return out.size();
  };
  ticks(20);  // past the first 0.3 s of game time
  m->CallToiletMotherShip();
  ticks(10);  // 0.2 s
  m->CallToiletMotherShip();
  EXPECT_EQ(ships(), 1u);
  ticks(6);  // 0.32 s after the first
  m->CallToiletMotherShip();
  EXPECT_EQ(ships(), 2u);
}

TEST_F(MothershipFixture, ATargetFarFromTheViewCentreGetsAShipFromItsOtherSide) {
  Node* cam = scene.createNode("Main Camera");
  cam->addComponent<Camera>()->orthographicSize = 30;
  frame();
  struct Case {
    float targetX;
    bool fromLeft;
  } cases[] = {{60, true}, {-60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetX);
    ToiletMotherShipControl* s = ship({c.targetX, -30});
    EXPECT_EQ(s->lookRight(), c.fromLeft);
    EXPECT_FLOAT_EQ(s->node()->localScale().x, c.fromLeft ? 1 : -1);
    EXPECT_EQ(s->node()->position2().x < c.targetX, c.fromLeft);
    PoolManager::Despawn(s->node(), false);
  }
}
