/*
 * Shakes the camera and, for a set time, throws random blocks near the ground about in jolts.
 * CallQuake starts the sound, the shake and the EarthquakeAuto routine, which picks its blocks
 * from the list that GetBuildingsNearGround fills at the start. readyForEarthquake is false while
 * the routine runs and blocks further calls; the routine's end or StopCurrenEarthquake, which a
 * map load also triggers, sets it again.
 */
#include "game/skills/disasters/QuakeManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GroundLayer.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/MapManager.h"
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

void QuakeManager::ReleaseSkill() { CallQuake(); }

void QuakeManager::InitInStart() {
  SkillManagerBase<QuakeManager>::InitInStart();
  if (GameManager* game = GameManager::instance.get())
    game->onLoadMapEvent.add(this, [this] { StopCurrenEarthquake(); });
}

void QuakeManager::onDestroy() {
  SkillManagerBase<QuakeManager>::onDestroy();
  if (removedAsDuplicate_) return;
  if (GameManager* game = GameManager::instance.get()) game->onLoadMapEvent.remove(this);
  // The routine is run by the GameManager but uses this object's members, so it must not outlive
  // it.
  StopCurrenEarthquake();
}

void QuakeManager::CallQuake() {
  if (!readyForEarthquake) return;
  if (AudioManager* audio = expectInstance<AudioManager>("QuakeManager", "AudioManager"))
    audio->PlaySound(audioEnum::QuakeVocalo, 0);
  if (CameraManager* camera = CameraManager::instance.get()) camera->ShakeByEarthquake(timeEarthquake);
  if (earthquakeRoutine.valid()) return;
  if (GameManager* game = expectInstance<GameManager>("QuakeManager", "GameManager"))
    earthquakeRoutine = game->startRoutine(EarthquakeAuto(timeEarthquake));
}

void QuakeManager::GetBuildingsNearGround() {
  buildingsNearGround.clear();
  auto* world = engine::PhysicsWorld::currentOrNull();
  MapManager* maps = MapManager::instance.get();
  if (!world || !maps) return;
  const float ground = GroundLayer::GetGroundYPos();
  world->overlapBoxAll({maps->minBlocksX(), ground}, {maps->maxBlockX(), ground + NEAR_GROUND_HEIGHT},
                       TagAndLayerHolder::GetBuildingBlockLayer(), true, hits_);
  for (engine::Collider* c : hits_)
    if (auto* block = c->node()->getComponent<BlockBase>()) buildingsNearGround.emplace_back(block);
}

engine::Routine QuakeManager::EarthquakeAuto(float _timeEarthquake) {
  readyForEarthquake = false;
  jolts_ = 0;
  blocksThrown_ = 0;
  float remaining = _timeEarthquake;
  GetBuildingsNearGround();
  engine::Random& rnd = engine::random();
  while (remaining > 0) {
    const float pause = rnd.range(JOLT_PAUSE_MIN, JOLT_PAUSE_MAX);
    // The pause is taken off before it is waited out, so the last jolt can come late: with 0.2 s
    // left and a pause of 0.5 s, the jolt still happens and then the loop ends.
    remaining -= pause;
    co_await engine::wait(pause);
    const int n = static_cast<int>(buildingsNearGround.size());
    // Integer division sets the bounds: 30 blocks give 30 / 7 = 4 and 30 / 4 = 7, the upper one
    // excluded, so 4 to 6 picks. The same block can be picked more than once.
    const int k = rnd.range(n / 7, n / 4);
    ++jolts_;
    for (int i = 0; i < k; ++i) {
      // The list is fixed for the quake: a pick may have broken up or gone meanwhile.
      if (BlockBase* block = buildingsNearGround[rnd.range(0, n)].get()) {
        block->SetVelocityToDynamic();
        const float a = rnd.range(-earthquakeForceOnEachBlock, earthquakeForceOnEachBlock);
        const float b = rnd.range(-earthquakeForceOnEachBlock, earthquakeForceOnEachBlock);
        block->ISetVelocity({a, b});
        block->ISetAngularForce(static_cast<float>(rnd.range(-MAX_SPIN, MAX_SPIN)));
        ++blocksThrown_;
      }
      // Spreads a jolt over several frames: 5 picks wait after the first and the fourth. The time
      // of these frames counts towards the quake's length.
      if (i % 3 == 0) {
        co_await engine::nextFrame();
        remaining -= engine::time().deltaTime();
      }
    }
  }
  buildingsNearGround.clear();
  earthquakeRoutine.clear();
  readyForEarthquake = true;
}

void QuakeManager::StopCurrenEarthquake() {
  if (earthquakeRoutine.valid()) {
    if (GameManager* game = GameManager::instance.get()) game->stopRoutine(earthquakeRoutine);
    earthquakeRoutine.clear();
  }
  // A routine stopped midway never reaches its own closing lines, so without this no further quake
  // could start. Its block list stays until the next quake refills it.
  readyForEarthquake = true;
}

KESTRUNE_SKILL_MANAGER(QuakeManager, "QuakeManager", SkillID::Quake);

}  // namespace Dovrel::Kestrune
