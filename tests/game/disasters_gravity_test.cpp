// The gravity weapon from its template in the frame loop: four pull-smash cycles, the
// ground point under it, the blocks torn loose in its pull box and lifted, and the rate
// of the skill.
#include "engine/physics/BoxCollider.h"
#include "game/core/GroundLayer.h"
#include "game/skills/disasters/GravityEffect.h"
#include "game/skills/disasters/GravityEffectManager.h"
#include "game/skills/disasters/GravityEffectScenarioState.h"
#include "game/ui/MenuPanelManager.h"
#include "tests/game/blocks_test_support.h"

using namespace blocks_test;

namespace {

// Stands a gravity weapon on a wide static ground and steps the frame loop to time its cycles and
// watch what it does to blocks. Each test runs with effects switched on, and Restore puts the
// former setting back. The weapon comes from a pool and goes back there, so its end is seen as an
// inactive node and its fields are still read afterwards.
struct GravityTest : BlockFixture {
  Restore<bool> effects{MenuPanelManager::effectIsOn, true};
  const float groundY = GroundLayer::GetGroundYPos();

  void SetUp() override {
    BlockFixture::SetUp();
    Node* n = scene.createNode("ground");
    // The node is off while it is put together, so layer, tag, place and size are all set by the
    // time it becomes active.
    n->setActive(false);
    n->setLayer(Layers::nameToLayer("ground"));
    n->setTag("ground");
    // The box is 10 high and centred 5 below groundY, which puts its top face exactly at groundY.
    n->setLocalPosition(Vec2{0, groundY - 5});
    n->addComponent<Body>()->setType(BodyType::Static);
    n->addComponent<BoxCollider>()->setSize({400, 10});
    n->setActive(true);
  }
  GravityEffect* stand(float x) {
    Node* n = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::GravityWeapon));
    EXPECT_NE(n, nullptr);
    if (!n) return nullptr;
    n->setParent(pools->skillObjHolder());
    n->setActive(true);
    auto* g = n->getComponent<GravityEffect>();
    // The weapon is made active first and then started at ground height; tests read its effect on
    // blocks straight after this call.
    g->RenovationProcess({x, groundY});
    return g;
  }
  void run(float seconds) {
    // The small margin keeps rounding in the summed steps from adding an extra tick.
    for (float t = 0; t < seconds - 1e-4f; t += Time::kFixedStep) tick();
  }
};

}  // namespace

TEST_F(GravityTest, FourPullSmashCyclesOfAboutSixAndAHalfSecondsThenBackToThePool) {
  GravityEffect* g = stand(0);
  ASSERT_NE(g, nullptr);
  // When each cycle began, and when its smash began and ended (seconds from the start).
  std::vector<float> begun, smashOn, smashOff;
  float t = 0, returned = -1;
  bool smashing = false, pulledAndSmashedAtOnce = false;
  nlohmann::json during;
  for (; t < 28 && returned < 0; t += Time::kFixedStep) {
    tick();
    // Checked before the smash and pull flags, so that the frame of the return adds no entry to
    // the lists.
    if (!g->node()->activeSelf()) {
      returned = t;
      break;
    }
    // The cycles counter rises as a cycle begins, so a count ahead of the list marks a new start.
    if (static_cast<int>(begun.size()) < g->cycles) begun.push_back(t);
    const bool s = g->smash->activeSelf();
    pulledAndSmashedAtOnce = pulledAndSmashedAtOnce || (s && g->pull->activeSelf());
    // Only changes of the flag are noted: off to on starts a smash, on to off ends it.
    if (s && !smashing) smashOn.push_back(t);
    if (!s && smashing) smashOff.push_back(t);
    smashing = s;
    // The dump is taken once, on the first frame seen in cycle 2; after that it is no longer null.
    if (g->cycles == 2 && during.is_null()) during = GravityEffectStateDump();
  }
  ASSERT_EQ(begun.size(), 4u);
  ASSERT_EQ(smashOn.size(), 4u);
  ASSERT_EQ(smashOff.size(), 4u);
  EXPECT_FALSE(pulledAndSmashedAtOnce);
  // The smash comes 3 + 0.5 = 3.5 s into a cycle, lasts 0.15 s and is followed by 3 s more: 6.65
  // s. Four cycles take 26.6 s, inside the loop's 28.
  const float cycle = 3 + 0.5f + 0.15f + 3;
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    if (i > 0) EXPECT_NEAR(begun[i] - begun[i - 1], cycle, 0.1f);
    EXPECT_NEAR(smashOn[i] - begun[i], 3.5f, 0.06f);
    EXPECT_NEAR(smashOff[i] - smashOn[i], 0.15f, 0.03f);
  }
  EXPECT_NEAR(returned, 4 * cycle, 0.4f);
  EXPECT_EQ(g->craters, 4);
  EXPECT_FALSE(g->inRenovationProcess);
  ASSERT_EQ(during["weapons"].size(), 1u);
  EXPECT_EQ(during["weapons"][0]["cycle"], 2);
  EXPECT_TRUE(GravityEffectStateDump()["weapons"].empty());
}

TEST_F(GravityTest, TheBoltLandsOnTheGroundFoundBelowOrOnTheLastPointWithoutGround) {
  GravityEffect* g = stand(0);
  ASSERT_NE(g, nullptr);
  run(0.2f);
  EXPECT_NEAR(g->belowGroundPos.y, groundY, 0.01f);
  EXPECT_NEAR(g->belowGroundPos.x, 0, 0.01f);
  // Far above any ground: the point found before stays.
  g->node()->setPosition(Vec3(0, groundY + 200, 0));
  run(0.2f);
  EXPECT_NEAR(g->belowGroundPos.y, groundY, 0.01f);
}

TEST_F(GravityTest, BlocksInThePullBoxAreTornLooseMostlyWithoutPiecesAndLifted) {
  std::vector<ProbeBlock*> inside, outside;
  // Four columns at x = -2 to 1 and six rows 1.05 apart, with centres from 1 to 6.25 above the
  // ground.
  for (int i = 0; i < 24; ++i) inside.push_back(block("in" + std::to_string(i), {-2.0f + (i % 4), groundY + 1 + (i / 4) * 1.05f}));
  for (int i = 0; i < 4; ++i) outside.push_back(block("out" + std::to_string(i), {30.0f + i * 1.05f, groundY + 0.5f}));
  run(0.5f);  // settled
  GravityEffect* g = stand(0);
  ASSERT_NE(g, nullptr);
  int noPieces = 0;
  for (ProbeBlock* b : inside) {
    // No tick has run since stand(), so the blocks must be torn loose and spinning as soon as the
    // weapon starts. The flag adds 1 for each block that will leave no pieces.
    noPieces += b->dontCreatePartWhenBreak;
    const float spin = std::fabs(b->rb2->angularVelocity());
    EXPECT_GE(spin, 70 * 0.8f - 1) << b->node()->name();
    EXPECT_LE(spin, 70 + 1) << b->node()->name();
  }
  EXPECT_GE(noPieces, 14);  // 20 expected
  for (ProbeBlock* b : outside) EXPECT_FALSE(b->dontCreatePartWhenBreak);
  run(1.5f);
  float risen = 0;
  for (ProbeBlock* b : inside) risen += b->node()->position2().y - groundY;
  // The stack's centres began 3.6 above the ground on average, so a mean above 8 takes a real
  // lift. The mean lets single blocks lag behind.
  EXPECT_GT(risen / inside.size(), 8.0f);
  for (ProbeBlock* b : outside) EXPECT_LT(b->node()->position2().y - groundY, 1.0f);
  // The smash drives what it reaches toward the ground point: a block beside the pull box
  // is thrown in.
  ProbeBlock* beside = block("beside", {9, groundY + 0.5f});
  while (!g->smash->activeSelf()) tick();
  // The smash has just come on; two more ticks let it act. The block stands at x = 9 and the
  // weapon at 0, so being thrown in means negative x speed.
  tick();
  tick();
  EXPECT_LT(beside->rb2->velocity().x, -1.0f);
}

TEST_F(GravityTest, TheSkillStandsAtMostOneWeaponPerSevenTenthsOfASecond) {
  // The time of the last weapon is static and outlasts a test. A value far in the past lets the
  // first call through.
  Restore<float> last{GravityEffectManager::lastTimeCreateGravity, -3.4e38f};
  Node* m = scene.createNode("GravityEffectManager");
  auto* manager = m->addComponent<GravityEffectManager>();
  auto weapons = [&] {
    int n = 0;
    // Inactive children are left out, so a weapon that has been switched off would not count.
    for (Node* c : pools->skillObjHolder()->children()) n += c->activeSelf() && c->getComponent<GravityEffect>();
    return n;
  };
  manager->CreateGravityArea();
  run(0.5f);
  manager->CreateGravityArea();
  EXPECT_EQ(weapons(), 1);
  run(0.3f);
  manager->CreateGravityArea();
  // 0.8 s after the first weapon but only 0.3 s after the refused call: the wait runs from the
  // last weapon made, not from the last call.
  EXPECT_EQ(weapons(), 2);
  for (Node* c : pools->skillObjHolder()->children())
    if (c->activeSelf()) EXPECT_NEAR(c->position2().y, groundY, 1e-3f);
}
