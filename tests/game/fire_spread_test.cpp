// The scene's fire: the burning manager's damage and spread loops, and the Fire skill's
// drag that sets objects alight.
#include "engine/scene/Layers.h"
#include "game/fire/BurningObjectManager.h"
#include "game/fire/FireManager.h"
#include "game/fire/FireScenarioState.h"
#include "game/map/DataNature.h"
#include "gameframe_test_support.h"

using namespace gameframe_test;

namespace {

struct FireFixture : GameFixture {
  Restore<int32_t> spearFireLayer{ObjectBase::spearFireLayer, -1};
  BurningObjectManager* fire = nullptr;

  void SetUp() override {
    GameFixture::SetUp();
    fire = manager<BurningObjectManager>("BurningObjectManager");
    frame();  // its start step starts the spread loop
  }

  // A wall from the test template (body, collider, "mainSprite", "burnEffectPos").
  ObjectBase* wall(Vec2 at, float health = 100000, NodeID id = NodeID::BrickWall) {
    Node* n = instantiate(Template::load("Test/Blocks/Wall"), at, 0, nullptr, Activation::Inactive);
    auto* o = n->getComponent<ObjectBase>();
    o->ID = id;
    o->maxHealth = health;
    n->setActive(true);
    return o;
  }
  static int burning(const std::vector<ObjectBase*>& objects) {
    int n = 0;
    for (ObjectBase* o : objects) n += o->isBurning;
    return n;
  }
};

}  // namespace

TEST_F(FireFixture, ListsHoldEachBurningObjectOnceAndDisablingLeavesThem) {
  ObjectBase* a = wall({0, 0});
  ObjectBase* b = wall({20, 0});
  EXPECT_FALSE(fire->damageLoopRunning());
  a->IStartBurn();
  a->IStartBurn();  // already burning: nothing
  b->IStartBurn();
  EXPECT_EQ(fire->objectsBurning.size(), 2u);
  EXPECT_EQ(fire->objectsSpearFire.size(), 2u);
  EXPECT_TRUE(fire->damageLoopRunning());

  a->node()->setActive(false);
  EXPECT_FALSE(a->isBurning);
  EXPECT_EQ(fire->objectsBurning.size(), 1u);
  EXPECT_EQ(fire->objectsSpearFire.size(), 1u);
  b->node()->destroy();
  frame();
  EXPECT_TRUE(fire->objectsBurning.empty());
  EXPECT_TRUE(fire->objectsSpearFire.empty());
  EXPECT_FALSE(fire->damageLoopRunning());

  // A later ignition starts the loop again and its ticks land.
  a->node()->setActive(true);
  a->IStartBurn();
  EXPECT_TRUE(fire->damageLoopRunning());
  seconds(10);
  EXPECT_LT(a->health(), a->maxHealth);
}

// Every burning object takes one tick of 20 per 3 s on average, however many burn.
TEST_F(FireFixture, FireTicksKeepThePerObjectRateWhateverTheFireSize) {
  for (int count : {1, 10}) {
    SCOPED_TRACE(count);
    std::vector<ObjectBase*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(wall({100.0f * count + 10.0f * i, 0}, 100000, NodeID::StoneWall));
    const int ticksBefore = fire->fireTicks();  // the first tick lands at the first ignition
    for (ObjectBase* o : objects) o->IStartBurn();
    seconds(60);
    float lost = 0;
    for (ObjectBase* o : objects) lost += o->maxHealth - o->health();
    const int ticks = fire->fireTicks() - ticksBefore;
    EXPECT_FLOAT_EQ(lost, ticks * DataNature::fireDame);
    const float expected = 60.0f / BurningObjectManager::timeDelayBurning * count;  // 20 per object
    EXPECT_NEAR(ticks, expected, expected * 0.2f);
    for (ObjectBase* o : objects) o->node()->setActive(false);
  }
}

TEST_F(FireFixture, SpreadGoesOneAtATimeToTwoNeighboursAndNeverGoesOut) {
  // A row of walls 1 apart: each can reach the walls within 3 units on both sides.
  std::vector<ObjectBase*> row;
  for (int i = 0; i < 12; ++i) row.push_back(wall({1.0f * i, 0}));
  ObjectBase* ground = wall({5, -3});
  ground->node()->setLayer(Layers::nameToLayer("ground"));  // off the fire layers
  row[0]->IStartBurn();

  // At most one ignition per 0.2 s for the whole scene.
  for (int step = 1; step <= 10; ++step) {
    seconds(0.2f);
    EXPECT_LE(burning(row), 1 + step);
  }
  seconds(60);
  EXPECT_GE(burning(row), 10);
  EXPECT_EQ(burning(row), 1 + fire->spreadIgnitions());
  EXPECT_FALSE(ground->isBurning);
  for (ObjectBase* o : row) EXPECT_GE(o->remainSpear, 0);  // two ignitions at most each

  // Nothing went out; spent objects left the spread list, the others wait in it.
  const int lit = burning(row);
  seconds(30);
  EXPECT_EQ(burning(row), lit);
  EXPECT_EQ(fire->objectsBurning.size(), static_cast<size_t>(lit));
  for (const auto& o : fire->objectsSpearFire) EXPECT_FALSE(o->isSpeared);
}

TEST_F(FireFixture, AnObjectWithNoUnburntNeighbourWaitsAndIgnitesTheFirstThatComesNear) {
  ObjectBase* lone = wall({0, 0});
  lone->IStartBurn();
  seconds(10);
  EXPECT_EQ(fire->objectsSpearFire.size(), 1u);
  EXPECT_EQ(lone->remainSpear, 2);
  ObjectBase* late = wall({2, 0});
  seconds(3);
  EXPECT_TRUE(late->isBurning);
  EXPECT_EQ(lone->remainSpear, 1);
}

TEST_F(FireFixture, KindsThatDoNotSpreadLeaveTheSpreadListAtTheirFirstDraw) {
  ObjectBase* stone = wall({0, 0}, 100000, NodeID::StoneWall);
  ObjectBase* next = wall({1, 0});
  stone->IStartBurn();
  seconds(1.2f);
  EXPECT_TRUE(fire->objectsSpearFire.empty());
  EXPECT_EQ(fire->objectsBurning.size(), 1u);
  EXPECT_FALSE(next->isBurning);
}

TEST_F(FireFixture, DeadObjectsThatStayActiveKeepBurningAndDumpShowsTheCounts) {
  ObjectBase* weak = wall({0, 0}, 30, NodeID::StoneWall);
  weak->IStartBurn();
  seconds(15);
  EXPECT_TRUE(weak->IsDead());
  EXPECT_EQ(weak->health(), 0);
  EXPECT_TRUE(weak->isBurning);
  nlohmann::json dump = FireStateDump();
  EXPECT_EQ(dump["burning"], 1);
  EXPECT_EQ(dump["spreading"], 0);
  EXPECT_EQ(dump["damageLoop"], true);
  EXPECT_GE(dump["fireTicks"].get<int>(), 2);
}

namespace {

struct FireSkillFixture : FireFixture {
  FireManager* skill = nullptr;
  void SetUp() override {
    FireFixture::SetUp();
    Node* root = scene.createNode("FireManager");
    root->setActive(false);
    Node* flame = instantiate(Template::load("Effects/FireSkillFlame"), {0, 0}, 0, root, Activation::Inactive);
    flame->setName("fireEffect");
    flame->setActive(true);
    skill = root->addComponent<FireManager>();
    skill->skillType = SkillManagerCore::SkillType::drag;
    root->setActive(true);
    frame();
  }
};

}  // namespace

// Without a camera, screen pixels are world units: the walls stand at pixel positions.
TEST_F(FireSkillFixture, DragIgnitesAlongItsPathOnlyWhileMovingAndOnlyOnFireLayers) {
  ASSERT_TRUE(skill->fireEffect);
  ObjectBase* start = wall({100, 100});
  ObjectBase* onPath = wall({130, 101});
  ObjectBase* offPath = wall({130, 110});
  ObjectBase* hidden = wall({140, 100});
  hidden->node()->setLayer(Layers::nameToLayer("ground"));

  input.injectTouchBegin(0, {100, 100});
  frame();
  input.injectTouchMove(0, {110, 100});  // > 5 px within 0.085 s: the drag starts
  frame();
  EXPECT_TRUE(skill->fireEffect->isPlaying());
  for (float x = 110; x <= 150; x += 1) {
    input.injectTouchMove(0, {x, 100});
    frame();
  }
  EXPECT_TRUE(onPath->isBurning);
  EXPECT_FALSE(start->isBurning);  // the drag start itself ignites nothing; 10 px on
  EXPECT_FALSE(offPath->isBurning);
  EXPECT_FALSE(hidden->isBurning);

  // A finger resting still ignites nothing, even what comes under it.
  input.injectTouchMove(0, {200, 100});
  frame();
  ObjectBase* underFinger = wall({200, 100});
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_FALSE(underFinger->isBurning);
  input.injectTouchEnd(0, {200, 100});
  frame();
  EXPECT_FALSE(skill->fireEffect->isPlaying());
}

TEST_F(FireSkillFixture, FirstMovementIgnitesAtOnceThenOneQueryPerCountDown) {
  ObjectBase* a = wall({0, 0});
  skill->remainFireCountDown = 0;
  skill->DrawFire({0, 0});  // the first movement ignites at once
  EXPECT_TRUE(a->isBurning);
  EXPECT_NEAR(skill->remainFireCountDown, FireManager::overlapFireCountDown, 1e-6);
  ObjectBase* b = wall({1, 0});
  frame();
  skill->DrawFire({1, 0});  // 1/60 s later: still counting down
  EXPECT_FALSE(b->isBurning);
  for (int i = 0; i < 3; ++i) {
    frame();
    skill->DrawFire({1, 0});
  }
  EXPECT_TRUE(b->isBurning);
}
