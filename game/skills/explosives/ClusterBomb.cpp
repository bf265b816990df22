/*
 * Bursts a falling bomb once, on contact or when a timer runs out, and scatters pooled bomblets
 * around the burst point. OnActive clears isExplode and starts the timer; both triggers check that
 * flag and meet in ExplodeHere, which calls the overridden Explode. The base explosion runs first,
 * then the bomblets are launched.
 */
#include "game/skills/explosives/ClusterBomb.h"

#include "engine/physics/Contact.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"
#include "game/skills/explosives/MiniClusterBombs.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

void ClusterBomb::OnActive() {
  isExplode = false;
  PlayBombSound(audioEnum::ClusterFalling, 0.5f);
  explodeCorou = startRoutine(explodeAuto());
}

engine::Routine ClusterBomb::explodeAuto() {
  co_await engine::wait(2);
  // Forgets the handle before exploding, so that an onDisableEvent reached from this very burst
  // finds nothing valid and does not stop the routine that is still running.
  explodeCorou.clear();
  if (!isExplode) ExplodeHere();
}

void ClusterBomb::onContactBegin(const engine::Contact& contact) {
  if (isExplode || IsTeleportGate(contact.otherNode)) return;
  ExplodeHere();
}

void ClusterBomb::ExplodeHere() {
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          engine::Vec3(1, 1, 1));
}

void ClusterBomb::Explode(Vec2 pos, float radius, float force, int32_t count, Vec2 damage,
                          PrefabsExplodeEffectName _effectName, engine::Vec3 _effectScale) {
  BombBase::Explode(pos, radius, force, count, damage, _effectName, _effectScale);
  CreateMiniClusterBombs();
}

void ClusterBomb::PlayExplodeSound() { PlayBombSound(audioEnum::ClusterExplode); }

void ClusterBomb::onDisableEvent() {
  if (explodeCorou.valid()) stopRoutine(explodeCorou);
  explodeCorou.clear();
}

void ClusterBomb::CreateMiniClusterBombs() {
  if (!PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  const engine::Template* t = pools.GetSkillPrefabs(PrefabsSkillName::ClusterMiniBombs);
  Vec2 centre = node()->position2();
  for (int i = 0; i < kMiniBombCount; ++i) {
    Node* bomblet = PoolManager::SpawnPool(t);
    if (!bomblet) return;
    bomblet->setActive(true);
    bomblet->setParent(pools.skillObjHolder());
    // The offset serves as start position, heading and launch direction at once. For example,
    // (0.3, -0.3) turns the bomblet to -45 degrees and, with a startForce of 50, launches it at
    // (15, -15).
    Vec2 offset{engine::random().range(-0.3f, 0.3f), engine::random().range(-0.3f, 0.0f)};
    if (auto* mini = bomblet->getComponent<MiniClusterBombs>())
      mini->SetStartForMiniClusterBombs(centre + offset, engine::atan2Deg(offset.y, offset.x), offset);
  }
}

void ClusterBomb::ITeleport(Vec2 _pos) { PlaceBehindGate(_pos); }

KESTRUNE_COMPONENT(ClusterBomb, "ClusterBomb", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
