// The tornado and the quake on the play scene with built-in map 1: the tornado's path,
// lifetime and lift, one tornado at a time; the quake's seven seconds, the band of
// blocks it throws, one quake at a time, and a map load ending it.
#include <algorithm>
#include <cmath>

#include "engine/physics/AreaEffector.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/random/Random.h"
#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GroundLayer.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/MapManager.h"
#include "game/skills/SkillManager.h"
#include "game/skills/disasters/DisastersScenarioState.h"
#include "game/skills/disasters/QuakeManager.h"
#include "game/skills/disasters/TornadoManager.h"
#include "game/skills/disasters/TsunamiManager.h"
#include "game/world/BlockBase.h"
#include "tests/game/disasters_test_support.h"

using namespace disasters_test;

TEST_F(DisastersFixture, TheTsunamiManagerIsASingletonOfThePlayScene) {
  ASSERT_TRUE(TsunamiManager::instance);
  EXPECT_TRUE(TsunamiManager::instance->node()->activeInHierarchy());
}

TEST_F(DisastersFixture, ATornadoComesFromLeftOfTheViewSwaysThirteenEitherSideOfTheTargetAndLeaves) {
  TornadoManager* m = TornadoManager::instance.get();
  ASSERT_TRUE(m);
  const float target = 5;
  const float startX = CameraManager::instance->GetLeftPosButOriginalSize().x - 16;
  m->CallATornadoTo(target);
  Node* t = m->currentTornado.get();
  ASSERT_TRUE(t && t->activeInHierarchy());
  EXPECT_NEAR(t->position().x, startX, 1e-3);
  EXPECT_NEAR(t->position().y, GroundLayer::GetGroundYPos(), 1e-3);
  EXPECT_EQ(TornadoStateDump()["emitting"], true);

  // In at 15 per second, a 0.2 s pause, then 130 units of swaying at 10.5 per second.
  const float arrive = (target - startX) / TornadoManager::moveSpeed;
  const float life = arrive + 0.2f + 130 / (0.7f * TornadoManager::moveSpeed);
  float lo = 1e9f, hi = -1e9f, elapsed = 0, gone = -1;
  bool emittingAtEnd = true;
  while (elapsed < life + 1) {
    frame(Time::kFixedStep);
    elapsed += Time::kFixedStep;
    if (!t->activeInHierarchy()) {
      gone = elapsed;
      break;
    }
    const float x = t->position().x;
    if (elapsed > arrive + 0.1f) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    if (std::abs(elapsed - arrive) < 0.01f) EXPECT_NEAR(x, target, 0.05f);
    if (elapsed > life - 0.5f) emittingAtEnd = m->TornadoEffect1 && m->TornadoEffect1->isEmitting();
  }
  EXPECT_NEAR(lo, target - TornadoManager::SWAY, 0.05f);
  EXPECT_NEAR(hi, target + TornadoManager::SWAY, 0.05f);
  EXPECT_NEAR(gone, life, 0.1f);
  EXPECT_FALSE(emittingAtEnd);  // the last leg runs with the emission off
  EXPECT_FALSE(m->currentTornado);
  EXPECT_EQ(TornadoStateDump()["running"], false);
}

TEST_F(DisastersFixture, ATapDuringARunStartsNoOtherTornadoAndOneAfterItStartsANewRun) {
  SkillManager::instance->ActiveSkill(SkillID::Tornado);
  started(audioEnum::Tornado);
  tapCentre();
  Node* first = TornadoManager::instance->currentTornado.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(started(audioEnum::Tornado), 1);
  step(3);
  const float x = first->position().x;
  tapCentre();
  EXPECT_EQ(started(audioEnum::Tornado), 0);
  EXPECT_EQ(TornadoManager::instance->currentTornado.get(), first);
  EXPECT_GT(first->position().x, x);  // the run goes on undisturbed

  step(25);
  ASSERT_FALSE(TornadoManager::instance->currentTornado);
  tapCentre();
  Node* second = TornadoManager::instance->currentTornado.get();
  ASSERT_TRUE(second);
  EXPECT_NEAR(second->position().x, CameraManager::instance->GetLeftPosButOriginalSize().x - 16, 0.5f);
}

TEST_F(DisastersFixture, TheTornadoLiftsWhatItTouches) {
  // The template's effectors push the six world layers and the shards, per unit of mass.
  const Template* tpl = PoolManager::instance->GetSkillPrefabs(PrefabsSkillName::Tornado);
  ASSERT_TRUE(tpl);
  Node* probe = PoolManager::SpawnPool(tpl);
  std::vector<AreaEffector*> effectors;
  probe->getComponentsInChildren(effectors, true);
  ASSERT_EQ(effectors.size(), 2u);
  const int32_t expected = TagAndLayerHolder::GetWorldObjectLayers() | Layers::mask({"shards1", "shards2"});
  for (AreaEffector* e : effectors) {
    EXPECT_EQ(e->colliderMask(), expected);
    EXPECT_TRUE(e->forcePerMass());
  }
  PoolManager::Despawn(probe, true);

  std::vector<BlockBase*> blocks = mapBlocks();
  std::vector<float> startY, rise(blocks.size(), 0);
  for (BlockBase* b : blocks) startY.push_back(b->node()->position().y);
  TornadoManager::instance->CallATornadoTo(0);  // the tall building of map 1
  for (int i = 0; i < 500 && TornadoManager::instance->currentTornado; ++i) {
    step(0.2f);
    for (size_t k = 0; k < blocks.size(); ++k) rise[k] = std::max(rise[k], blocks[k]->node()->position().y - startY[k]);
  }
  EXPECT_GE(std::count_if(rise.begin(), rise.end(), [](float r) { return r > 5; }), 10);
}

TEST_F(DisastersFixture, AQuakeThrowsOnlyTheLowestFifteenUnitsForSevenSecondsAndATapDuringItChangesNothing) {
  QuakeManager* q = QuakeManager::instance.get();
  ASSERT_TRUE(q);
  SkillManager::instance->ActiveSkill(SkillID::Quake);
  started(audioEnum::QuakeVocalo);
  tapCentre();
  EXPECT_EQ(started(audioEnum::QuakeVocalo), 1);
  EXPECT_TRUE(CameraManager::instance->isCameraShakingHard);
  ASSERT_FALSE(q->readyForEarthquake);

  // The band: every listed block reaches into the lowest 15 units; higher blocks exist.
  const float ground = GroundLayer::GetGroundYPos();
  const size_t n = q->buildingsNearGround.size();
  ASSERT_GE(n, 28u);
  for (const auto& b : q->buildingsNearGround) {
    ASSERT_TRUE(b);
    EXPECT_LT(bottomOf(b.get()), ground + QuakeManager::NEAR_GROUND_HEIGHT + 1e-3f);
  }
  int above = 0;
  for (BlockBase* b : mapBlocks()) above += bottomOf(b) > ground + 16;
  EXPECT_GT(above, 0);
  for (BlockBase* b : mapBlocks()) {
    if (bottomOf(b) <= ground + 16) continue;
    EXPECT_EQ(std::count_if(q->buildingsNearGround.begin(), q->buildingsNearGround.end(),
                            [b](const Ref<BlockBase>& r) { return r.get() == b; }),
              0);
  }

  step(2);
  tapCentre();  // during the quake: no new shake, no sound
  EXPECT_EQ(started(audioEnum::QuakeVocalo), 0);

  float elapsed = 2 + 2 * Time::kFixedStep;
  while (!q->readyForEarthquake && elapsed < 9) {
    frame(Time::kFixedStep);
    elapsed += Time::kFixedStep;
  }
  // The last pause may begin just before 7 s; its jolt's frames come after it.
  EXPECT_GE(elapsed, QuakeManager::timeEarthquake - Time::kFixedStep);
  EXPECT_LE(elapsed, QuakeManager::timeEarthquake + QuakeManager::JOLT_PAUSE_MAX + 0.4f);
  EXPECT_FALSE(q->earthquakeRoutine.valid());
  EXPECT_TRUE(q->buildingsNearGround.empty());
  // Each jolt throws from n/7 up to (excluding) n/4 blocks.
  const int jolts = q->jolts();
  EXPECT_GE(jolts, 12);
  EXPECT_GE(q->blocksThrown(), jolts * static_cast<int>(n / 7));
  EXPECT_LE(q->blocksThrown(), jolts * (static_cast<int>(n / 4) - 1));
}

TEST_F(DisastersFixture, LoadingAMapEndsTheQuakeAndANewOneStartsAtOnce) {
  QuakeManager* q = QuakeManager::instance.get();
  q->CallQuake();
  step(1);
  ASSERT_TRUE(q->earthquakeRoutine.valid());
  const int thrown = q->blocksThrown();
  GameManager::instance->LoadMap(0);
  EXPECT_TRUE(q->readyForEarthquake);
  EXPECT_FALSE(q->earthquakeRoutine.valid());
  step(1);
  EXPECT_EQ(q->blocksThrown(), thrown);  // nothing thrown after the load
  q->CallQuake();
  EXPECT_TRUE(q->earthquakeRoutine.valid());
  EXPECT_FALSE(q->readyForEarthquake);
}

TEST_F(DisastersFixture, ATornadoHandedBackByAMapResetEndsItsRunAndIsPooledOnce) {
  TornadoManager::instance->CallATornadoTo(0);
  Node* t = TornadoManager::instance->currentTornado.get();
  step(3);
  PoolManager::instance->RefreshPool();  // as a map reset does
  EXPECT_FALSE(t->activeSelf());
  step(20);  // past the end of the run it had begun
  const Template* tpl = PoolManager::instance->GetSkillPrefabs(PrefabsSkillName::Tornado);
  Node* a = PoolManager::SpawnPool(tpl);
  Node* b = PoolManager::SpawnPool(tpl);
  EXPECT_NE(a, b);
}
