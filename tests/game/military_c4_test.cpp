// C4 on the play scene with a real map: charges stick to blocks and ride with them, the
// trigger shows over the skill button and fires the charges in placement order, taps
// during the chain place nothing, and leaving the skill keeps the charges.
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"
#include "game/skills/SkillManager.h"
#include "game/skills/military/C4Bomb.h"
#include "game/skills/military/C4Manager.h"
#include "game/ui/MenuPanelManager.h"
#include "game/world/BlockBase.h"
#include "tests/game/engine_fixture.h"

using namespace engine;
using namespace Dovrel::Kestrune;
using game_test::Restore;

namespace {

// Every test starts in the running play scene with a map loaded, effects on and the C4 skill
// active. Tests then place charges either directly through SetTimeBomb or by a simulated tap.
struct C4Test : game_test::PlaySceneFixture {
  Restore<bool> effects{MenuPanelManager::effectIsOn, true};
  Restore<SkillID> selected{SkillManager::skillID, SkillID::none};
  C4Manager* c4 = nullptr;

  // The order matters: the map is there only after the play button has been pressed, and the skill
  // is chosen last because the manager must be enabled before a test uses it.
  void SetUp() override {
    tutorialSeen = true;
    PlaySceneFixture::SetUp();
    // A failed ASSERT leaves only the function it stands in, so a failure in the base SetUp has to
    // be checked for here.
    if (HasFatalFailure()) return;
    seconds(1);
    press("PlayButton");
    seconds(1.5f);
    ASSERT_TRUE(MapManager::instance && MapManager::instance->LoadFromFile);
    c4 = C4Manager::instance.get();
    ASSERT_NE(c4, nullptr);
    // ActiveSkill is a toggle: choosing C4 while it is already active switches it off, so it is
    // called exactly once here.
    SkillManager::instance->ActiveSkill(SkillID::C4);
    step();
    ASSERT_TRUE(c4->isActiveAndEnabled());
  }

  void step() { frame(Time::kFixedStep); }
  // The small margin keeps rounding in the summed time from adding a step: 0.5 s at 0.02 s a step
  // is 25 steps, not 26.
  void run(float s) {
    for (float t = 0; t < s - 1e-4f; t += Time::kFixedStep) step();
  }

  // Blocks of the map that stand on their own (not broken), up to `n`, left to right, far
  // enough apart that one charge's blast cannot break the block of the next.
  std::vector<Node*> blocks(size_t n) {
    std::vector<BlockBase*> all;
    MapManager::instance->LoadFromFile->getComponentsInChildren(all, false);
    std::vector<Node*> out;
    for (BlockBase* b : all) {
      // The list can come out shorter than asked when the map has too few blocks far enough apart,
      // so a caller that needs an exact number checks the size.
      if (out.size() == n) break;
      bool apart = true;
      for (Node* o : out) apart = apart && Vec2::distance(o->position2(), b->node()->position2()) > 10;
      if (apart && !b->IsDead()) out.push_back(b->node());
    }
    return out;
  }

  // A tap at world point `p`, as the player makes it.
  void tapWorld(Vec2 p) {
    Vec2 s = Camera::main()->worldToScreen(p);
    // Press and release go into separate steps, so the game sees the touch begin in one frame and
    // end in a later one.
    input.injectTouchBegin(0, s);
    step();
    input.injectTouchEnd(0, s);
    step();
  }
};

}  // namespace

TEST_F(C4Test, AChargeSticksToTheBlockUnderTheTapAndMovesWithIt) {
  Node* block = blocks(1).at(0);
  C4Bomb* bomb = c4->SetTimeBomb(block->position2());
  ASSERT_NE(bomb, nullptr);
  // The mount is read from the charge's parent and not assumed to be the block that was aimed at.
  Node* mount = bomb->node()->parent();
  ASSERT_NE(mount->getComponent<BlockBase>(), nullptr);
  const Vec2 offset = bomb->node()->position2() - mount->position2();
  // Moves the body, not the node, as physics would; the charge must keep its offset through the
  // next step.
  mount->getComponent<Body>()->setPosition(mount->position2() + Vec2{3, 1});
  step();
  EXPECT_NEAR(Vec2::distance(bomb->node()->position2() - mount->position2(), offset), 0, 1e-3f);
  EXPECT_EQ(c4->bombActiving.size(), 1u);
}

TEST_F(C4Test, NothingUnderTheTapPlacesNothingAndANonBlockLeavesTheChargeWhereItWasPut) {
  EXPECT_EQ(c4->SetTimeBomb({0, 400}), nullptr);
  EXPECT_TRUE(c4->bombActiving.empty());
  EXPECT_FALSE(shown("TriggerC4Button"));

  Node* sign = scene.createNode("sign");
  // Switched off while it is put together, so that the layer, the place and the lack of gravity
  // are all set before it becomes active.
  sign->setActive(false);
  sign->setLayer(Layers::nameToLayer("decorate"));
  sign->setLocalPosition(Vec2{0, 300});
  sign->addComponent<Body>()->setGravityScale(0);
  sign->addComponent<BoxCollider>()->setSize({1, 1});
  sign->setActive(true);
  C4Bomb* bomb = c4->SetTimeBomb({0.2f, 300});
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->node()->parent(), PoolManager::instance->skillObjHolder());
  // In 0.5 s the sign drifts about 2.5 units; a charge riding on it would end near 2.7 instead of
  // 0.2.
  sign->getComponent<Body>()->setVelocity({5, 0});
  run(0.5f);
  EXPECT_NEAR(bomb->node()->position2().x, 0.2f, 1e-4f);
}

TEST_F(C4Test, TheTriggerFiresEveryChargeInPlacementOrderAndTapsDuringTheChainPlaceNothing) {
  std::vector<Node*> targets = blocks(5);
  ASSERT_EQ(targets.size(), 5u);
  for (Node* b : targets) tapWorld(b->position2());
  ASSERT_EQ(c4->bombActiving.size(), 5u);
  std::vector<C4Bomb*> charges;
  // Copied because the chain empties bombActiving; index k stays the k-th charge placed, which the
  // order check below relies on.
  for (auto& r : c4->bombActiving) charges.push_back(r.get());

  // The trigger covers the C4 skill button.
  ASSERT_TRUE(shown("TriggerC4Button"));
  // The overlap is compared only when the skill button exists and is showing.
  if (Node* skillButton = find("C4SkillButton"); skillButton && skillButton->activeInHierarchy()) {
    EXPECT_LT(Vec2::distance(RectTransform::of(find("TriggerC4Button"))->worldCenter(),
                             RectTransform::of(skillButton)->worldCenter()),
              1.0f);
  }

  press("TriggerC4Button");
  const float pressedAt = engine::time().now();  // the trigger was released in the last frame
  EXPECT_FALSE(shown("TriggerC4Button"));
  EXPECT_TRUE(c4->inExplodeChain);

  // This tap lands beside a charge that is still waiting, so the count would rise to 6 if the
  // chain did not block it.
  tapWorld(targets[0]->position2() + Vec2{0.3f, 0});
  EXPECT_EQ(c4->bombActiving.size(), 5u);

  std::vector<float> firedAt(5, -1);
  // The limit of 300 steps ends the test with a failure if the chain never finishes.
  for (int i = 0; i < 300 && c4->inExplodeChain; ++i) {
    step();
    for (size_t k = 0; k < 5; ++k)
      if (firedAt[k] < 0 && charges[k]->isExplode) firedAt[k] = engine::time().now();
  }
  EXPECT_FALSE(c4->inExplodeChain);
  EXPECT_TRUE(c4->bombActiving.empty());
  // The first charge may fire up to two steps late, since a wait can end only on a step.
  EXPECT_GE(firedAt[0] - pressedAt, C4Manager::CHAIN_START_DELAY - 1e-4f);
  EXPECT_LE(firedAt[0] - pressedAt, C4Manager::CHAIN_START_DELAY + 2 * Time::kFixedStep + 1e-4f);
  // Only the shortest gap is checked; it also proves the order, as a charge fired before its
  // predecessor would give a negative gap.
  for (size_t k = 1; k < 5; ++k) EXPECT_GE(firedAt[k] - firedAt[k - 1], C4Manager::CHAIN_INTERVAL - 1e-4f) << k;
  // Spent charges must hang under the pool's holder again and not under their blocks, or they
  // would share the fate of those blocks.
  for (C4Bomb* c : charges) {
    EXPECT_FALSE(c->node()->activeSelf());
    EXPECT_EQ(c->node()->parent(), PoolManager::instance->skillObjHolder());
  }
  // Nothing placed: the trigger does nothing.
  c4->TriggerAll();
  EXPECT_FALSE(c4->inExplodeChain);
}

TEST_F(C4Test, LeavingTheSkillKeepsTheChargesAndTheNextTriggerFiresOldAndNew) {
  std::vector<Node*> targets = blocks(2);
  ASSERT_EQ(targets.size(), 2u);
  C4Bomb* old = c4->SetTimeBomb(targets[0]->position2());
  ASSERT_NE(old, nullptr);
  SkillManager::instance->ActiveSkill(SkillID::C4);  // chosen again: off
  step();
  EXPECT_FALSE(shown("TriggerC4Button"));
  // Long enough to show that a charge neither fires nor vanishes by itself while the skill is off.
  run(3);
  EXPECT_TRUE(old->node()->activeInHierarchy());
  EXPECT_FALSE(old->isExplode);

  SkillManager::instance->ActiveSkill(SkillID::C4);
  step();
  C4Bomb* fresh = c4->SetTimeBomb(targets[1]->position2());
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(shown("TriggerC4Button"));
  c4->TriggerAll();
  // Switched off right after the trigger, before the first charge has fired, so the whole chain
  // runs without the skill.
  SkillManager::instance->ActiveSkill(SkillID::C4);  // the chain goes on with the skill off
  run(1);
  EXPECT_TRUE(old->isExplode);
  EXPECT_TRUE(fresh->isExplode);
}

TEST_F(C4Test, AChargeSwitchedOffWithItsBlockGoesBackToThePoolUnexploded) {
  std::vector<Node*> targets = blocks(2);
  C4Bomb* lost = c4->SetTimeBomb(targets[0]->position2());
  C4Bomb* kept = c4->SetTimeBomb(targets[1]->position2());
  ASSERT_TRUE(lost && kept);
  ASSERT_NE(lost->node()->parent(), PoolManager::instance->skillObjHolder());
  // Switching off the block makes the charge inactive in the hierarchy while it is still in the
  // list, so the chain has to pass over it and go on to the next.
  lost->node()->parent()->setActive(false);
  c4->TriggerAll();
  run(1);
  EXPECT_FALSE(lost->isExplode);
  EXPECT_FALSE(lost->node()->activeSelf());
  // Taken off the dead block, so the pool can hand it out again.
  EXPECT_EQ(lost->node()->parent(), PoolManager::instance->skillObjHolder());
  EXPECT_TRUE(kept->isExplode);
}

TEST_F(C4Test, TheLightBlinksOnlyWithEffectsOn) {
  std::vector<Node*> targets = blocks(2);
  C4Bomb* lit = c4->SetTimeBomb(targets[0]->position2());
  ASSERT_TRUE(lit && lit->signalSprite);
  run(1.0f);  // 0.5 s into the blink
  // Size and opacity are read at the same moment of the blink: the light has grown while its alpha
  // has dropped.
  const float scale = lit->signalSprite->node()->localScale().x;
  EXPECT_GT(scale, 0.1f);
  EXPECT_LT(lit->signalSprite->color.a, 0.7f);
  run(1.5f);  // the next blink has begun
  EXPECT_LT(lit->signalSprite->node()->localScale().x, 1.65f);

  // Changed between the two charges, so the second is placed with effects already off.
  MenuPanelManager::effectIsOn = false;
  C4Bomb* dark = c4->SetTimeBomb(targets[1]->position2());
  ASSERT_TRUE(dark && dark->signalSprite);
  const Vec3 before = dark->signalSprite->node()->localScale();
  const float alpha = dark->signalSprite->color.a;
  run(1.0f);
  // Exact equality holds because nothing may touch the light at all, neither its size nor its
  // alpha.
  EXPECT_EQ(dark->signalSprite->node()->localScale(), before);
  EXPECT_EQ(dark->signalSprite->color.a, alpha);
}
