/*
 * Turns one call into one or two lightning strikes. CallAThunderFrom applies the cooldown, then
 * for each bolt takes an effect node from the pool, asks GetTarget for a hit point, stretches the
 * bolt between the two points and hands the hit point to PhysicExplode and EffectExplode. Without
 * a pool or prefab the visuals drop out, but the damage still happens. The aiming rays and the
 * damage query share layerHit, which InitInAwake fills.
 */
#include "game/skills/disasters/ThunderManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

void ThunderManager::InitInAwake() { layerHit = TagAndLayerHolder::GetThunderCanHitLayers(); }

void ThunderManager::ReleaseSkill() { CallAThunder(); }

void ThunderManager::CallAThunder() { CallAThunderFrom(HelperFuction::GetMousePosInWorld()); }

std::vector<Vec2> ThunderManager::CallAThunderFrom(Vec2 startPos) {
  std::vector<Vec2> strikes;
  const float now = engine::time().now();
  // The first call passes because lastTimeSpawnThunder starts at the lowest float. A refused call
  // returns an empty list and makes no sound, shake or count.
  if (now - lastTimeSpawnThunder < COOL_DOWN) return strikes;
  lastTimeSpawnThunder = now;
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(audioEnum::Thunder, 0);
  if (CameraManager* camera = CameraManager::instance.get()) camera->ShakeByThunder();
  ++thunders_;
  const int count = engine::random().range(0, 7) == 0 ? 2 : 1;
  PoolManager* pools = PoolManager::instance.get();
  for (int i = 0; i < count; ++i) {
    Node* bolt = pools ? PoolManager::SpawnPool(pools->GetSkillPrefabs(effectName)) : nullptr;
    if (bolt) {
      bolt->setActive(true);
      bolt->setParent(pools->effectHolder());
      bolt->setPosition(Vec3(startPos, 0));
    }
    // Drawn anew for each bolt, so two bolts of one thunder can land in different places.
    const Vec2 target = GetTarget(startPos);
    if (bolt) {
      const Vec2 d = startPos - target;
      // For a strike 10 units straight below, d is (0, 10), its angle is 90 and the rotation
      // becomes 180. The start size is then 0.2 x 10 = 2, which makes the bolt 10 units long.
      bolt->setRotation(engine::atan2Deg(d.y, d.x) + 90);
      if (auto* ps = bolt->getComponent<engine::ParticleSystem>()) {
        ps->setStartSize(BOLT_SIZE_PER_UNIT * d.length());
        ps->play();
      }
    }
    PhysicExplode(target);
    EffectExplode(target);
    strikes.push_back(target);
    lastStrike_ = target;
    ++bolts_;
  }
  return strikes;
}

Vec2 ThunderManager::GetTarget(Vec2 startPos) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return {};
  engine::Random& rnd = engine::random();
  for (int i = 0; i < TARGET_TRIES; ++i) {
    // Both components run from -1 to 1, so a bolt may also go sideways or upwards.
    const Vec2 dir{rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f)};
    if (engine::RaycastHit hit = world->raycast(startPos, dir, TARGET_REACH, layerHit)) return hit.point;
  }
  // A sideways part of at most 0.2 keeps this ray within about 11 degrees of straight down.
  const Vec2 down = Vec2{rnd.range(-0.2f, 0.2f), -1}.normalized();
  const int32_t groundLayer = engine::Layers::mask({TagAndLayerHolder::groundLayerMask.c_str()});
  if (engine::RaycastHit hit = world->raycast(startPos, down, GROUND_REACH, groundLayer)) return hit.point;
  return {};
}

void ThunderManager::PhysicExplode(Vec2 pos) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  world->overlapCircleAll(pos, damageRadius, layerHit, true, hits_);
  engine::Random& rnd = engine::random();
  for (engine::Collider* c : hits_) {
    auto* object = c->node()->getComponent<ObjectBase>();
    if (!object) continue;
    object->Damage(rnd.range(dameToBlock.x, dameToBlock.y));
    // The direction is normalized, so distance from the strike does not change the speed an object
    // gets.
    object->ISetVelocity((object->node()->position2() - pos).normalized() * force);
  }
}

void ThunderManager::EffectExplode(Vec2 pos) {
  if (!GameManager::effectIsOn()) return;
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  Node* flash = PoolManager::SpawnPool(pools->GetSkillPrefabs(effectName2));
  if (!flash) return;
  flash->setPosition(Vec3(pos, 0));
  flash->setParent(pools->effectHolder());
  flash->setActive(true);
}

KESTRUNE_SKILL_MANAGER(ThunderManager, "ThunderManager", SkillID::Thunder);

}  // namespace Dovrel::Kestrune
