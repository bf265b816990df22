// Fuel: gas and petrol blocks that the first fire ticks set off, their limited blasts,
// the burning gas pieces, and the industrial gas cylinders' flame jet.
#include "engine/physics/Body.h"
#include "engine/scene/Layers.h"
#include "game/core/GameManager.h"
#include "game/fire/BurningObjectManager.h"
#include "game/fire/Gas.h"
#include "game/fire/GasPart.h"
#include "game/fire/IndustrialGasCylindersNode.h"
#include "game/fire/Petro.h"
#include "game/map/DataNature.h"
#include "gameframe_test_support.h"

using namespace gameframe_test;

namespace {

struct FuelFixture : GameFixture {
  Restore<int32_t> spearFireLayer{ObjectBase::spearFireLayer, -1};
  BurningObjectManager* fire = nullptr;

  void SetUp() override {
    GameFixture::SetUp();
    manager<PoolManager>("PoolManager", {"effectHolder", "skillObjHolder", "breakPartHolder"});
    manager<GameManager>("GameManager");
    fire = manager<BurningObjectManager>("BurningObjectManager");
    frame();
  }

  template <class T = ObjectBase>
  T* block(const char* path, Vec2 at) {
    Node* n = instantiate(Template::load(path), at, 0, nullptr, Activation::Inactive);
    n->setActive(true);
    return n->getComponent<T>();
  }
  // A sturdy wall that does not spread fire and does not fall (kinematic: a blast still
  // sets its speed).
  ObjectBase* wall(Vec2 at) {
    Node* n = instantiate(Template::load("Test/Blocks/Wall"), at, 0, nullptr, Activation::Inactive);
    auto* o = n->getComponent<ObjectBase>();
    o->ID = NodeID::StoneWall;
    o->maxHealth = 100000;
    n->getComponent<Body>()->setType(BodyType::Kinematic);
    n->setActive(true);
    return o;
  }
};

struct FuelCase {
  const char* path;
  float radius, force;
  int count;
  Vec2 dame;
  bool pieces;
};

}  // namespace

TEST_F(FuelFixture, FireTickSetsFuelOffAndItsBlastReachesOnlyItsBudgetOfNeighbours) {
  const FuelCase cases[] = {
      {"Blocks/Gas", 3.5f, 10, 5, {20, 40}, true},
      {"Blocks/Petro", 5, 140, 7, {20, 30}, false},
  };
  // Something far off already burns, so the ignitions by a blast start no fire tick of
  // their own inside it.
  wall({-500, 0})->IStartBurn();
  float x = 0;
  for (const FuelCase& c : cases) {
    SCOPED_TRACE(c.path);
    x += 100;
    auto* fuel = block<FuelBlock>(c.path, {x, 0});
    ASSERT_NE(fuel, nullptr);
    frame();  // start steps
    EXPECT_EQ(fuel->Blast().damageRadius, c.radius);
    EXPECT_EQ(fuel->Blast().force, c.force);
    EXPECT_EQ(fuel->Blast().blocksAffectedCount, c.count);
    // More neighbours inside the radius than the budget, one just outside.
    std::vector<ObjectBase*> near;
    for (int i = 0; i < c.count + 3; ++i) near.push_back(wall({x + (i % 2 ? 1.0f : -1.0f), 0.2f * i}));
    ObjectBase* outside = wall({x + c.radius + 1.5f, 0});
    const size_t piecesBefore = PoolManager::instance->breakPartHolder()->childCount();

    const float healthBefore = fuel->health();
    fuel->IDamageByFire(DataNature::fireDame);
    const float taken = healthBefore - fuel->health();
    if (fuel->IsDead()) {
      EXPECT_EQ(fuel->health(), 0);
    } else {
      EXPECT_GE(taken, 0.9f * fuel->maxHealth);  // not 20: its own health times 0.9 .. 1.5
      fuel->IDamageByFire(DataNature::fireDame);
    }
    ASSERT_TRUE(fuel->IsDead());  // always by the second tick
    EXPECT_FALSE(fuel->node()->activeSelf());

    int hit = 0;
    for (ObjectBase* o : near) {
      const float lost = o->maxHealth - o->health();
      if (lost == 0) {
        EXPECT_FALSE(o->isBurning);
        continue;
      }
      ++hit;
      EXPECT_GE(lost, c.dame.x);
      EXPECT_LE(lost, c.dame.y);
      EXPECT_TRUE(o->isBurning);
      EXPECT_NEAR(o->rb2->velocity().length(), c.force, 1e-3);
    }
    EXPECT_EQ(hit, c.count);
    EXPECT_EQ(outside->health(), outside->maxHealth);
    EXPECT_EQ(PoolManager::instance->breakPartHolder()->childCount() > piecesBefore, c.pieces);
  }
}

TEST_F(FuelFixture, NeighbouringGasBlocksGoOffInAChainThroughTheFire) {
  std::vector<Gas*> row;
  for (int i = 0; i < 4; ++i) row.push_back(block<Gas>("Blocks/Gas", {1.5f * i, 0}));
  frame();
  row[0]->IStartBurn();
  seconds(25);
  for (Gas* g : row) EXPECT_TRUE(g->IsDead()) << g->node()->name();
}

TEST_F(FuelFixture, GasPiecesSetTheFirstUnburntObjectUnderThemAlight) {
  auto* gas = block<Gas>("Blocks/Gas", {0, 0});
  frame();
  gas->Damage(1000);
  std::vector<GasPart*> parts;
  PoolManager::instance->breakPartHolder()->getComponentsInChildren(parts);
  ASSERT_FALSE(parts.empty());
  GasPart* part = parts.front();
  Node* pn = part->node();
  pn->getComponent<Body>()->setType(BodyType::Static);
  ObjectBase* under = wall(pn->position2());
  seconds(0.4f);
  EXPECT_FALSE(under->isBurning);  // the first try is 0.5 s after the piece appears
  seconds(0.2f);
  EXPECT_TRUE(under->isBurning);
  EXPECT_EQ(part->ignitions, 1);
}

TEST_F(FuelFixture, CylinderNeverBurnsAndBlowsAJetPerTapOrOnePer4sOnceDead) {
  auto* cyl = block<IndustrialGasCylindersNode>("Blocks/IndustrialGasCylinders", {0, 0});
  ASSERT_NE(cyl, nullptr);
  ASSERT_TRUE(cyl->fireEffect);
  cyl->node()->getComponent<Body>()->setType(BodyType::Static);
  std::vector<ObjectBase*> around;
  for (int i = 0; i < 12; ++i) around.push_back(wall({-3.0f + 0.5f * i, 2.5f}));
  frame();
  cyl->IStartBurn();
  EXPECT_FALSE(cyl->isBurning);

  cyl->ClickOn();
  EXPECT_TRUE(cyl->fireEffect->isPlaying());
  cyl->ClickOn();
  seconds(0.3f);
  EXPECT_EQ(cyl->jets, 2);
  int lit = 0;
  for (ObjectBase* o : around) lit += o->isBurning;
  EXPECT_GT(lit, 0);
  EXPECT_LT(lit, 12);  // one chance in two per object per jet

  cyl->Damage(cyl->maxHealth);
  ASSERT_TRUE(cyl->IsDead());
  EXPECT_TRUE(cyl->node()->activeSelf());  // stays, shrunk and grey
  EXPECT_FLOAT_EQ(cyl->node()->localScale().x, 0.75f);
  seconds(1);
  cyl->ClickOn();  // fewer than 4 s since the last jet
  seconds(0.3f);
  EXPECT_EQ(cyl->jets, 2);
  seconds(3);
  cyl->ClickOn();
  cyl->ClickOn();
  seconds(0.3f);
  EXPECT_EQ(cyl->jets, 3);
}
