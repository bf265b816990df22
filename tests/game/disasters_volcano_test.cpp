// The volcano on the play scene (its timeline, the eighteen lava blocks, one volcano per
// 4 s, a blast that reaches only blocks) and the lava block on its own (no collisions
// in its first 0.3 s, the explosion and its trail, the 10 s life, setting four objects
// alight).
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GroundLayer.h"
#include "game/core/PoolManager.h"
#include "game/skills/disasters/DisastersScenarioState.h"
#include "game/skills/disasters/LavaBlock.h"
#include "game/skills/disasters/Volcano.h"
#include "game/skills/disasters/VolcanoManager.h"
#include "tests/game/disasters_test_support.h"
#include "tests/game/explosives_test_support.h"

namespace {

using disasters_test::DisastersFixture;
using explosives_test::ExplosivesFixture;
using namespace engine;
using namespace Dovrel::Kestrune;

// Follows the volcano through its whole cycle on the play scene and the lava block through its
// short life on a bare one. liveVolcanoes gathers the active volcanoes under the pool's skill
// holder in child order, which the tests use to tell an older volcano from a newer one. The timing
// tests step frame by frame and note when a phase is first seen, while the blast and burning tests
// call the damage step directly so that no other movement mixes in. Nodes come from the pool and
// go back to it, so a finished one is inactive rather than deleted.
std::vector<Volcano*> liveVolcanoes() {
  std::vector<Volcano*> out;
  for (Node* c : PoolManager::instance->skillObjHolder()->children())
    if (c->activeInHierarchy())
      if (auto* v = c->getComponent<Volcano>()) out.push_back(v);
  return out;
}

}  // namespace

TEST_F(DisastersFixture, AVolcanoRisesEruptsThrowsEighteenLavaBlocksAndSinksBackInAbout23Seconds) {
  VolcanoManager::instance->CallAVolcanoAt(30);
  std::vector<Volcano*> live = liveVolcanoes();
  ASSERT_EQ(live.size(), 1u);
  Volcano* v = live[0];
  Node* n = v->node();
  EXPECT_NEAR(n->position().x, 30, 1e-3);
  EXPECT_NEAR(v->axis->localPosition().y, Volcano::CONE_START_Y, 1e-3);
  EXPECT_STREQ(v->phase(), "rising");

  // -1 stands for not seen yet, so a phase that is skipped fails its time check below. The 30 s
  // limit is well past the expected 23.
  float t = 0, erupting = -1, lava = -1, sinking = -1, gone = -1, topAtEruption = 0;
  while (t < 30) {
    frame(Time::kFixedStep);
    t += Time::kFixedStep;
    // Checked before the phase is read, so the time of leaving is the first frame on which the
    // node is inactive.
    if (!n->activeInHierarchy()) {
      gone = t;
      break;
    }
    const std::string phase = v->phase();
    // The first frame of the phase is kept, together with the height the cone has reached by then.
    if (erupting < 0 && phase == "erupting") erupting = t, topAtEruption = v->axis->position().y;
    if (lava < 0 && phase == "lava") lava = t;
    if (sinking < 0 && phase == "sinking") sinking = t;
  }
  // 4 s up, 1.5 s pause; the blast and 3 s more; 18 blocks about 0.4 s apart; 3 s and a
  // 4 s sink.
  EXPECT_NEAR(erupting, 5.5f, 0.05f);
  // The height the cone rises to varies, so a range is checked here and not one value.
  EXPECT_GE(topAtEruption, -1 - 1e-3f);
  EXPECT_LE(topAtEruption, 6 + 1e-3f);
  EXPECT_NEAR(lava, 8.51f, 0.1f);  // each wait ends at a frame
  EXPECT_EQ(v->lavaThrown(), 18);
  // Eighteen waits of 0.4 s, each up to 20 percent shorter or longer, add up to between 5.76 and
  // 8.64 s, with 0.1 s of slack for frames.
  EXPECT_GE(sinking - lava, 18 * 0.4f * 0.8f - 0.1f);
  EXPECT_LE(sinking - lava, 18 * 0.4f * 1.2f + 0.1f);
  EXPECT_NEAR(gone - sinking, 7, 0.1f);
  EXPECT_TRUE(VolcanoStateDump()["volcanoes"].empty());
}

TEST_F(DisastersFixture, TwoCallsWithinFourSecondsRaiseOneVolcanoAndOneFourSecondsLaterASecond) {
  VolcanoManager::instance->CallAVolcanoAt(-20);
  step(2);
  VolcanoManager::instance->CallAVolcanoAt(20);
  EXPECT_EQ(liveVolcanoes().size(), 1u);
  // 4.02 s after the first call, just past the limit. The refused call at 2 s must not have
  // restarted the wait, or this one would be refused too.
  step(2.02f);
  VolcanoManager::instance->CallAVolcanoAt(20);
  std::vector<Volcano*> live = liveVolcanoes();
  ASSERT_EQ(live.size(), 2u);
  // Its own cycle, 4 s behind the first: its cone starts at the bottom again.
  EXPECT_NEAR(live[1]->axis->localPosition().y, Volcano::CONE_START_Y, 1e-3);
  // The first volcano's 4 s rise is over by now, so its cone must be at -1 or higher.
  EXPECT_GT(live[0]->axis->position().y, -1.01f);
}

TEST_F(DisastersFixture, TheEruptionBlastReachesBlocksButNotOtherWorldObjects) {
  // A volcano put straight under a building of map 1, its crater 3 above the ground.
  std::vector<BlockBase*> blocks = mapBlocks();
  // Just the x of this block is used, to put the volcano below a building.
  const Vec2 at = blocks[blocks.size() / 3]->node()->position2();
  // Spawned by hand instead of through the manager, so the test can choose the height of the cone
  // itself.
  Node* n = PoolManager::SpawnPool(PoolManager::instance->GetSkillPrefabs(PrefabsSkillName::Volcano));
  n->setParent(PoolManager::instance->skillObjHolder());
  n->setPosition(Vec3(at.x, 0, 0));
  n->setActive(true);
  Volcano* v = n->getComponent<Volcano>();
  const float ground = GroundLayer::GetGroundYPos();
  // The node stands at y 0, so this local height is also the world height. The crater sits 1 above
  // the axis, which gives ground + 3.
  v->axis->setLocalPosition(Vec2{0, ground + 2});
  const Vec2 crater = v->spawnPosLavaBlock->position2();
  ASSERT_NEAR(crater.y, ground + 3, 1e-3);

  Node* person = scene.createNode("person");
  person->setActive(false);
  person->setLayer(Layers::nameToLayer("human"));
  // 1.4 from the point 5 above the crater that the loop below measures from, so well inside the
  // distance at which blocks are expected to burn. Being spared must then come from what the
  // object is, not from where it is.
  person->setPosition(crater + Vec2{1, 4});
  person->addComponent<Body>()->setGravityScale(0);
  person->addComponent<BoxCollider>()->setSize({0.5f, 0.5f});
  auto* body = person->addComponent<ObjectBase>();
  body->maxHealth = 1000;
  person->setActive(true);

  // No frame runs between placing the cone and this call or before the checks, so the cone has not
  // moved and a throw would still show in the velocity.
  v->EruptionsDame();
  int burning = 0, inReach = 0;
  for (BlockBase* b : blocks) {
    if (Vec2::distance(b->node()->position2(), crater + Vec2{0, 5}) > 9) continue;
    if (!b->node()->activeInHierarchy()) continue;  // broken by the blast's damage
    ++inReach;
    burning += b->isBurning;
  }
  // Without this the comparison below would also hold for 0 blocks burning out of 0.
  ASSERT_GT(inReach, 3);
  EXPECT_EQ(burning, inReach);  // every block it reaches is set alight
  EXPECT_EQ(body->health(), 1000);
  EXPECT_FALSE(body->isBurning);
  EXPECT_EQ(person->getComponent<Body>()->velocity(), Vec2{});
}

namespace {

// A scene without a map: a test adds a floor or targets where it needs them, so a lava block can
// also fall without touching anything.
struct LavaFixture : ExplosivesFixture {
  PoolManager* pm = nullptr;
  void SetUp() override {
    ExplosivesFixture::SetUp();
    pm = pools();
  }
  // The block is placed before it is activated, so it starts its life at the given point.
  LavaBlock* lava(Vec2 at) {
    Node* n = PoolManager::SpawnPool(pm->GetSkillPrefabs(PrefabsSkillName::LavaBlock));
    EXPECT_NE(n, nullptr);
    n->setPosition(Vec3(at, 0));
    n->setParent(pm->skillObjHolder());
    n->setActive(true);
    return n->getComponent<LavaBlock>();
  }
};

}  // namespace

TEST_F(LavaFixture, ALavaBlockCollidesOnlyAfterItsFirstThirdOfASecondAndWaitsForItsTrailAfterTheBlast) {
  floor(0);
  Node* near = object("near", {1.5f, 0.5f});
  LavaBlock* l = lava({0, 0.4f});  // inside the floor's reach from the start
  // Still inside the first 0.3 s: the block already overlaps the floor, but with its collider off
  // nothing happens. The next 0.1 s brings it to 0.36 s, and the contact sets it off.
  run(0.26f);
  EXPECT_FALSE(l->cl2->enabled());
  EXPECT_FALSE(l->isExplode);
  EXPECT_TRUE(l->fireTrail->isPlaying());
  run(0.1f);
  ASSERT_TRUE(l->isExplode);
  EXPECT_TRUE(l->node()->activeSelf());  // hidden while the trail fades
  EXPECT_FALSE(l->mainSprite->enabled());
  EXPECT_FALSE(l->cl2->enabled());
  // The blast takes 78 to 90 of the 1000 health, so 910 to 922 is left.
  EXPECT_LE(base(near)->health(), 1000 - 78);
  EXPECT_GE(base(near)->health(), 1000 - 90);
  EXPECT_FALSE(activeNamed(pm->effectHolder(), "LavaBlockEffect").empty());
  run(1.5f);
  EXPECT_FALSE(l->node()->activeSelf());
}

TEST_F(LavaFixture, WithEffectsOffALavaBlockHasNoTrailNoSplashAndGoesBackAtOnce) {
  // Set before the block is spawned, because the trail is checked right after that.
  game_test::Restore<bool> off{MenuPanelManager::effectIsOn, false};
  floor(0);
  LavaBlock* l = lava({0, 2});
  EXPECT_FALSE(l->fireTrail->isPlaying());
  // Stops on the very frame of the explosion, so the check below shows that the node goes back at
  // once and not after a fade.
  for (int i = 0; i < 100 && !l->isExplode; ++i) frame();
  ASSERT_TRUE(l->isExplode);
  EXPECT_FALSE(l->node()->activeSelf());
  EXPECT_TRUE(activeNamed(pm->effectHolder(), "LavaBlockEffect").empty());
}

TEST_F(LavaFixture, ALavaBlockThatTouchesNothingGoesBackToItsPoolAfterTenSeconds) {
  LavaBlock* l = lava({0, 500});
  run(9.9f);
  EXPECT_TRUE(l->node()->activeSelf());
  run(0.2f);
  EXPECT_FALSE(l->node()->activeSelf());
  // Getting the same node again shows that it went back to the pool and was not just hidden.
  EXPECT_EQ(PoolManager::SpawnPool(pm->GetSkillPrefabs(PrefabsSkillName::LavaBlock)), l->node());  // reused
}

TEST_F(LavaFixture, BurningAroundSetsTheFirstFourObjectsWithinFiveUnitsAlight) {
  LavaBlock* l = lava({0, 50});
  std::vector<Node*> around;
  // Six objects at x -3 to 2, one above the lava block, so the farthest is about 3.2 away. All are
  // in reach, and the limit of four is what leaves two unlit.
  for (int i = 0; i < 6; ++i) around.push_back(object("o" + std::to_string(i), {-3.0f + i, 51}));
  // 7 above the block, so outside the 5 units.
  Node* far = object("far", {0, 57});
  l->BurnAround();
  int burning = 0;
  for (Node* o : around) burning += base(o)->isBurning;
  EXPECT_EQ(burning, LavaBlock::BURN_COUNT);
  EXPECT_FALSE(base(far)->isBurning);
}
