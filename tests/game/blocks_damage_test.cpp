// Building blocks: health loss from blows, contacts and fire, the crack at 70 %, the
// break (dust, pieces, switched off), the catalogue look-ups at start.
#include "blocks_test_support.h"
#include "game/ui/MenuPanelManager.h"

using namespace blocks_test;

namespace {

struct Blow {
  float first, second;  // two blows on a block of 100
  bool cracked;         // the cracked sprite shows (isCracked without breaking)
  bool broken;
  int crackEvents;
};

}  // namespace

TEST_F(BlockFixture, CracksAtSeventyPercentOnceAndNeverOnTheBreakingBlow) {
  const Blow cases[] = {
      {30, 0, true, false, 1},    // health 70: cracks
      {29, 0, false, false, 0},   // 71: not yet
      {29, 1, true, false, 1},    // the second blow reaches 70
      {30, 20, true, false, 1},   // cracks once only
      {100, 0, false, true, 0},   // full health at once: broken, never cracked
      {120, 5, false, true, 0},
      {50, 60, true, true, 1},    // cracked first, then broken
  };
  int i = 0;
  for (const Blow& c : cases) {
    SCOPED_TRACE(i);
    auto* b = block("b" + std::to_string(i), {4.0f * i, 0});
    ++i;
    b->cracked = &crackedSprite;
    b->Damage(c.first);
    if (c.second > 0) b->Damage(c.second);
    EXPECT_EQ(b->isBroken, c.broken);
    EXPECT_EQ(b->isCracked, c.cracked || c.broken);
    EXPECT_EQ(b->cracks, c.crackEvents);
    EXPECT_EQ(b->mainSprite->sprite(), c.crackEvents ? &crackedSprite : &intactSprite);
    EXPECT_EQ(b->node()->activeSelf(), !c.broken);
    EXPECT_EQ(b->breaks, c.broken ? 1 : 0);
    EXPECT_EQ(b->sounds, c.second > 0 ? 2 : 1);  // the hit sound step runs on every blow
  }
}

TEST_F(BlockFixture, FireDamageCracksWithoutTheHitSound) {
  auto* b = block("b", {0, 0});
  b->cracked = &crackedSprite;
  b->IDamageByFire(20);
  b->IDamageByFire(20);
  EXPECT_TRUE(b->isCracked);
  EXPECT_EQ(b->cracks, 1);
  EXPECT_EQ(b->sounds, 0);
  EXPECT_FLOAT_EQ(b->health(), 60);
  b->IDamageByFire(60);
  EXPECT_TRUE(b->isBroken);
  EXPECT_FALSE(b->node()->activeSelf());
  b->Damage(5);  // already dead: no second break, but the sound step still runs
  EXPECT_EQ(b->breaks, 1);
  EXPECT_EQ(b->sounds, 1);
}

TEST_F(BlockFixture, ContactDamageIsTheRelativeSpeedOverTheFactor) {
  physics.setGravity({0, 0});
  struct Case {
    float speed, factor, damage;
  } cases[] = {{10, 2, 5}, {10, 4, 2.5f}, {6, 2, 3}};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    float x = 20.0f * i++;
    Node* wall = scene.createNode("wall");
    wall->setPosition(Vec2{x + 3, 0});
    wall->addComponent<BoxCollider>()->setSize({1, 4});  // static, no block
    auto* b = block("mover", {x, 0});
    b->factorCollisionDamager = c.factor;
    b->rb2->setVelocity({c.speed, 0});
    for (int k = 0; k < 40 && b->health() == 100; ++k) tick();
    EXPECT_NEAR(b->health(), 100 - c.damage, 1e-3);
  }
}

TEST_F(BlockFixture, TemplateBlockReadsItsFieldsAndFindsItsNodes) {
  Node* n = instantiate(Template::load("Test/Blocks2/Block"), Vec2{0, 0}, 0);
  ASSERT_NE(n, nullptr);
  auto* b = n->getComponent<BlockBase>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ID, NodeID::BrickWall);
  EXPECT_FLOAT_EQ(b->factorCollisionDamager, 4);
  ASSERT_EQ(b->breakPartsPos.size(), 3u);
  EXPECT_EQ(b->breakPartsPos[2]->name(), "p2");
  EXPECT_TRUE(b->vinesHolderPos);
  EXPECT_FALSE(b->dontCreateJointBreakEffect);  // bricks throw dust when their joints break
  EXPECT_FALSE(b->rb2->isAwake());
  EXPECT_FALSE(b->fj2);
  EXPECT_FALSE(b->allBlockAttachToThis);
  frame();  // start: catalogue pieces and the cracked sprite lookup
  EXPECT_EQ(b->partsPref.size(), 3u);
  EXPECT_EQ(b->fakePartsPref[0], PrefabsBuildingName::BrickFakePart1);
  EXPECT_EQ(b->mainSprite->sprite(), nullptr);  // the template names no sprite
  nlohmann::json e;
  b->AppendDumpFields(e);
  EXPECT_EQ(e["isCracked"], false);
  EXPECT_EQ(e["isJointBreak"], false);
}

TEST_F(BlockFixture, StartLooksUpPiecesAndTheCrackedSpriteOrLogsItsAbsence) {
  struct Case {
    NodeID id;
    size_t real, fake;
    bool spriteFound;
  } cases[] = {
      {NodeID::BrickWall, 3, 3, true},        // "crackedBrickWall" is in the second set
      {NodeID::WoodenBox, 1, 1, false},       // no fake list: the real one serves; no cracked name
      {NodeID::ConcretePillar, 2, 2, false},  // named, but in no set
      {NodeID::RedIronPillar, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.id));
    logs.clear();
    auto* b = block(std::string("k") + nameOf(c.id), {0, 0}, c.id);
    frame();
    EXPECT_EQ(b->partsPref.size(), c.real);
    EXPECT_EQ(b->fakePartsPref.size(), c.fake);
    EXPECT_EQ(b->stored, c.spriteFound ? &crackedSprite : nullptr);
    EXPECT_EQ(logsWith(std::string("not have sprite k") + nameOf(c.id)), c.spriteFound ? 0 : 1);
  }
}

TEST_F(BlockFixture, BreakingCallsTheDeathCallbackOnceThrowsDustAndSwitchesOff) {
  auto* b = block("b", {2, 3});
  frame();  // start: the piece lists
  int called = 0;
  b->onDeadEvent_CallAndResetThisEvent = [&] { ++called; };
  b->Damage(100);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(b->onDeadEvent_CallAndResetThisEvent);
  ASSERT_EQ(b->dustAt.size(), 1u);
  EXPECT_NEAR(b->dustAt[0].x, 2, 0.3f + 1e-4);
  EXPECT_NEAR(b->dustAt[0].y, 3, 0.3f + 1e-4);
  EXPECT_FALSE(b->node()->activeSelf());
  EXPECT_FALSE(b->node()->destroying());  // switched off, not destroyed
  EXPECT_EQ(pieces().size(), 3u);
}

TEST_F(BlockFixture, DustOddsAreOneFifthFirstKindThreeTenthsSecondKindElseNone) {
  auto* b = block("b", {0, 0});
  const int n = 600;
  for (int i = 0; i < n; ++i) b->CreateBreakEffect({1, 2});
  int first = 0, second = 0;
  for (Node* c : pools->effectHolder()->children()) {
    if (!c->activeSelf()) continue;
    first += c->name() == "Dust1";
    second += c->name() == "Dust2";
    EXPECT_EQ(c->position(), (Vec3{1, 2, 0}));
  }
  EXPECT_NEAR(first / double(n), 0.2, 0.05);
  EXPECT_NEAR(second / double(n), 0.3, 0.05);
}

TEST_F(BlockFixture, WithEffectsOffABreakLeavesPiecesButNoDustOrDustTrails) {
  Restore<bool> effectsOff(MenuPanelManager::effectIsOn, false);
  std::vector<ProbeBlock*> made10;
  for (int i = 0; i < 10; ++i) made10.push_back(block("b" + std::to_string(i), {3.0f * i, 0}));
  frame();
  for (auto* b : made10) b->Damage(100);
  EXPECT_EQ(activeDust(), 0);
  auto made = pieces();
  EXPECT_EQ(made.size(), 30u);
  for (Node* p : made) {
    auto* trail = p->find("duskTrail")->getComponent<ParticleSystem>();
    EXPECT_FALSE(trail->emissionEnabled);
  }
}
