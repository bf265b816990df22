// Teleport gates from their template, in the frame loop: taps placing pairs, the gate
// opening, objects leaving the exit at their entry offset with their motion, blocks torn
// from their joints, and gates going when the skill is switched off or the map reset.
#include "blocks_test_support.h"
#include "engine/physics/CircleCollider.h"
#include "engine/scene/Layers.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/explosives/AtomBomb.h"
#include "game/skills/special/TeleportGate.h"
#include "game/skills/special/TeleportManager.h"
#include "game/world/ITeleportable.h"

using namespace blocks_test;

namespace {

// Records where a gate told it to be, and moves there as a bomb would.
struct ProbeTeleportable : Component, ITeleportable {
  std::vector<Vec2> calls;
  void ITeleport(Vec2 _pos) override {
    calls.push_back(_pos);
    node()->setPosition(Vec3(_pos, 0));
  }
};

struct TeleportFixture : BlockFixture {
  TeleportManager* teleport = nullptr;
  void SetUp() override {
    BlockFixture::SetUp();
    teleport = manager<TeleportManager>("TeleportManager");
  }
  // An open pair: entry at `in`, exit at `out`, past the gate's opening delay.
  TeleportGate* openPair(Vec2 in, Vec2 out) {
    teleport->PlaceAt(in);
    TeleportGate* gate = teleport->currenTeleportGate.get();
    EXPECT_NE(gate, nullptr);
    teleport->PlaceAt(out);
    ticks(25);  // 0.5 s
    return gate;
  }
  // A free-floating dynamic ball on `layer`, moving at `v`.
  Node* ball(const char* name, Vec2 at, Vec2 v, const char* layer = "building1") {
    Node* n = scene.createNode(name);
    n->setActive(false);
    n->setPosition(at);
    n->setLayer(Layers::nameToLayer(layer));
    auto* body = n->addComponent<Body>();
    body->setGravityScale(0);
    n->addComponent<CircleCollider>()->setRadius(0.3f);
    n->setActive(true);
    body->setVelocity(v);
    return n;
  }
  std::vector<TeleportGate*> liveGates() {
    std::vector<TeleportGate*> out;
    pools->skillObjHolder()->getComponentsInChildren(out, false);
    return out;
  }
};

}  // namespace

TEST_F(TeleportFixture, TwoTapsOpenOnePairAndAThirdTapStartsAnother) {
  teleport->PlaceAt({10, 5});
  TeleportGate* gate = teleport->currenTeleportGate.get();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->node()->position2(), (Vec2{10, 5}));
  EXPECT_TRUE(gate->portIn->activeSelf());
  EXPECT_FALSE(gate->portOut->activeSelf());
  EXPECT_FLOAT_EQ(gate->portInEffect->localScale().x, 0.4f);
  EXPECT_FALSE(gate->isOpen());

  teleport->PlaceAt({-20, 8});
  EXPECT_EQ(teleport->currenTeleportGate.get(), nullptr);
  EXPECT_EQ(gate->portOut->position2(), (Vec2{-20, 8}));
  EXPECT_EQ(gate->node()->position2(), (Vec2{10, 5}));  // the entry stays
  ticks(15);                                             // 0.3 s: not yet through
  EXPECT_FALSE(gate->isOpen());
  EXPECT_FALSE(gate->Contact->activeSelf());
  ticks(10);
  EXPECT_TRUE(gate->isOpen());
  EXPECT_TRUE(gate->Contact->activeSelf());
  ticks(80);  // past the 2 s growth
  EXPECT_FLOAT_EQ(gate->portInEffect->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(gate->portOutEffect->localScale().x, 1.0f);

  teleport->PlaceAt({30, 5});
  ASSERT_NE(teleport->currenTeleportGate.get(), nullptr);
  EXPECT_NE(teleport->currenTeleportGate.get(), gate);
  EXPECT_EQ(liveGates().size(), 2u);
  EXPECT_TRUE(gate->isOpen());
}

TEST_F(TeleportFixture, ABlockOnTheEntryMovesToTheSameOffsetAtTheExitFreeOfItsJoints) {
  // Held by a far partner, with another block held by it: neither partner is on the gate.
  auto* holder = block("holder", {49, -40}, NodeID::BrickWall, 0, nullptr, false, BodyType::Static);
  auto* onEntry = block("onEntry", {49, 0}, NodeID::BrickWall, 0, holder->node());
  auto* hanging = block("hanging", {30, 0}, NodeID::BrickWall, 0, onEntry->node());
  hanging->rb2->setGravityScale(0);
  TeleportGate* gate = openPair({50, 0}, {50, -60});  // 1 unit right of the block
  EXPECT_EQ(gate->teleportedCount(), 1);
  EXPECT_NEAR(onEntry->node()->position2().x, 49, 0.05f);
  EXPECT_LT(onEntry->node()->position2().y, -60);  // falling from the exit since
  EXPECT_GT(onEntry->node()->position2().y, -61);
  EXPECT_TRUE(onEntry->isJointBreak);
  EXPECT_FALSE(onEntry->fj2->enabled());
  EXPECT_FALSE(hanging->fj2->enabled());  // the block it held was cut loose too
  EXPECT_NEAR(hanging->node()->position2().x, 30, 1e-3);
}

TEST_F(TeleportFixture, WhatGoesThroughAndHow) {
  TeleportGate* gate = openPair({0, 0}, {40, 20});
  // One at a time, each flying at 10 per second onto the entry (radius 2).
  Node* plain = ball("plain", {-4.5f, 0.5f}, {10, 0});
  ticks(40);
  EXPECT_GT(plain->position2().x, 42);  // came out at the exit and flew on
  EXPECT_NEAR(plain->position2().y, 20.5f, 0.01f);
  EXPECT_NEAR(plain->getComponent<Body>()->velocity().x, 10, 1e-3);

  Node* bomb = ball("bomb", {0, -4.5f}, {0, 10}, "bomb");
  auto* probe = bomb->addComponent<ProbeTeleportable>();
  ticks(40);
  ASSERT_EQ(probe->calls.size(), 1u);  // moved by its own teleport step
  EXPECT_NEAR(probe->calls[0].x, 40, 0.01f);
  EXPECT_LT(probe->calls[0].y, 20 - 1.5f);
  EXPECT_GT(probe->calls[0].y, 20 - 2.5f);

  // A compound object: its two colliders sit on children of its body.
  Node* compound = scene.createNode("compound");
  compound->setActive(false);
  compound->setPosition(Vec2{4.5f, 0});
  compound->setLayer(Layers::nameToLayer("building1"));
  compound->addComponent<Body>()->setGravityScale(0);
  for (float dy : {-0.3f, 0.3f}) {
    Node* part = scene.createNode("part", compound);
    part->setLocalPosition(Vec2{0, dy});
    part->setLayer(Layers::nameToLayer("building1"));
    part->addComponent<CircleCollider>()->setRadius(0.3f);
  }
  compound->setActive(true);
  compound->getComponent<Body>()->setVelocity({-10, 0});
  ticks(20);
  EXPECT_NEAR(compound->position2().y, 20, 0.01f);  // the whole body, once
  EXPECT_GT(compound->position2().x, 38);
  EXPECT_LT(compound->position2().x, 42.3f);

  // A real bomb, by its own teleport step: it meets the entry about 4.2 above its centre
  // and reappears 5 units below the point it is given, keeping its fall, unexploded.
  Node* atom = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::AtomBomb));
  ASSERT_NE(atom, nullptr);
  atom->setPosition(Vec3(-0.2f, 6, 0));
  atom->setActive(true);
  atom->setParent(pools->skillObjHolder());
  atom->getComponent<Body>()->setVelocity({0, -12});
  for (int i = 0; i < 30 && atom->position2().x < 20; ++i) tick();
  EXPECT_NEAR(atom->position2().x, 39.8f, 0.01f);
  EXPECT_LT(atom->position2().y, 20 + 4.2f - 5);
  EXPECT_GT(atom->position2().y, 20 + 4.2f - 5 - 1.5f);
  EXPECT_LT(atom->getComponent<Body>()->velocity().y, -12);
  EXPECT_FALSE(atom->getComponent<AtomBomb>()->isExplode);

  Node* tagged = ball("tagged", {0.5f, -4.5f}, {0, 10});
  tagged->setTag(TagAndLayerHolder::notTeleport);
  ticks(40);
  EXPECT_NEAR(tagged->position2().x, 0.5f, 0.01f);  // passed over the entry unchanged
  EXPECT_GT(tagged->position2().y, 3);
  EXPECT_EQ(gate->teleportedCount(), 4);
}

TEST_F(TeleportFixture, SwitchingTheSkillOffRemovesAWaitingEntryAndAMapResetRemovesOpenPairs) {
  teleport->ActiveSkill();
  teleport->PlaceAt({0, 0});
  Node* waiting = teleport->currenTeleportGate->node();
  teleport->DisableSkill();
  EXPECT_EQ(teleport->currenTeleportGate.get(), nullptr);
  ticks(10);
  EXPECT_TRUE(waiting->activeSelf());  // shrinking
  EXPECT_LT(waiting->getComponent<TeleportGate>()->portInEffect->localScale().x, 0.4f);
  ticks(20);
  EXPECT_FALSE(waiting->activeSelf());  // back in its pool
  EXPECT_TRUE(liveGates().empty());

  teleport->ActiveSkill();
  openPair({0, 0}, {10, 0});
  teleport->PlaceAt({20, 0});  // a new entry waiting
  EXPECT_EQ(liveGates().size(), 2u);
  pools->RefreshPool();
  EXPECT_TRUE(liveGates().empty());
  teleport->PlaceAt({5, 5});  // after the reset a tap starts a fresh pair
  TeleportGate* fresh = teleport->currenTeleportGate.get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isOpen());
  EXPECT_FALSE(fresh->portOut->activeSelf());
  EXPECT_EQ(fresh->teleportedCount(), 0);
}
