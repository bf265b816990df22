/*
 * Puts a pooled Volcano on world height 0 at the wanted x, starts its cycle and then leaves it
 * alone. The time of the last accepted call is the only running state kept here.
 */
#include "game/skills/disasters/VolcanoManager.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/disasters/Volcano.h"

namespace Dovrel::Kestrune {

void VolcanoManager::ReleaseSkill() { CallAVolcano(); }

void VolcanoManager::CallAVolcano() { CallAVolcanoAt(HelperFuction::GetMousePosInWorld().x); }

void VolcanoManager::CallAVolcanoAt(float x) {
  const float now = engine::time().now();
  // The first call passes because the stored time starts at the lowest float. The time is stored
  // before the pool is asked, so a call that finds no pool or prefab still uses up the cooldown.
  if (now - lastTimeCallVolcano < COOL_DOWN) return;
  lastTimeCallVolcano = now;
  PoolManager* pools = expectInstance<PoolManager>("VolcanoManager", "PoolManager");
  if (!pools) return;
  engine::Node* n = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::Volcano));
  if (!n) return;
  n->setParent(pools->skillObjHolder());
  n->setPosition(engine::Vec3(x, 0, 0));
  n->setActive(true);
  // Comes after placing and activating the node, because the cycle derives the cone's path from
  // the node's world position.
  if (auto* volcano = n->getComponent<Volcano>()) volcano->CallAEruptions();
  if (AudioManager* audio = expectInstance<AudioManager>("VolcanoManager", "AudioManager"))
    audio->PlaySound(audioEnum::QuakeVocalo, 0);
}

KESTRUNE_SKILL_MANAGER(VolcanoManager, "VolcanoManager", SkillID::Volcano, f.add("spreadVolum", &VolcanoManager::spreadVolum);
                       f.add("eruptionsForce", &VolcanoManager::eruptionsForce);
                       f.add("angularForce", &VolcanoManager::angularForce));

}  // namespace Dovrel::Kestrune
