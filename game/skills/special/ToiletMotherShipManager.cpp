/*
 * Turns a tap into one pooled ship: the pointer's world point is checked, a node is taken from the
 * pool, put under the skill holder and told where to attack. Nothing here follows the ship
 * afterwards; the only state kept is the time of the last call.
 */
#include "game/skills/special/ToiletMotherShipManager.h"

#include <cmath>

#include "engine/core/InputLimits.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/special/ToiletMotherShipControl.h"

namespace Dovrel::Kestrune {

void ToiletMotherShipManager::ReleaseSkill() { CallToiletMotherShip(); }

void ToiletMotherShipManager::CallToiletMotherShip() {
  const float now = engine::Time::current().now();
  if (now < lastTimeSpawnToiletMotherShip + 0.3f) return;
  const engine::Vec2 p = HelperFuction::GetMousePosInWorld();
  // The test is a negated <= so that a NaN coordinate is refused as well. It returns before the
  // time is stored, so a refused tap doesn't hold back the next one.
  if (!(std::abs(p.x) <= engine::limits::kMaxWorldCoordinate && std::abs(p.y) <= engine::limits::kMaxWorldCoordinate)) {
    engine::logWarn("ToiletMotherShipManager: the tap is not over a map (%g, %g); no ship called", p.x, p.y);
    return;
  }
  if (!PoolManager::instance) return;
  lastTimeSpawnToiletMotherShip = now;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* n = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::ToiletMotherShip));
  if (!n) return;
  n->setActive(true);
  n->setParent(pools.skillObjHolder());
  auto* ship = n->getComponent<ToiletMotherShipControl>();
  if (!ship) {
    engine::logError("ToiletMotherShipManager: the ToiletMotherShip template has no ToiletMotherShipControl");
    PoolManager::Despawn(n, false);
    return;
  }
  ship->AttackThisPos(p);
}

KESTRUNE_SKILL_MANAGER(ToiletMotherShipManager, "ToiletMotherShipManager", SkillID::ToiletMotherShip);

}  // namespace Dovrel::Kestrune
