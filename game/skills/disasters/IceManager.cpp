/*
 * Answers a tap with an ice column: it applies the cooldown, casts a ray down at the tapped x to
 * find the ground, then takes a column from the pool, places and activates it and calls RiseUp.
 */
#include "game/skills/disasters/IceManager.h"

#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/disasters/IceColumn.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void IceManager::ReleaseSkill() { CallIceColumn(); }

void IceManager::CallIceColumn() { CallIceColumnAt(HelperFuction::GetMousePosInWorld().x); }

engine::Node* IceManager::CallIceColumnAt(float x) {
  const float now = engine::time().now();
  if (now - lastTimeCallIce < COOL_DOWN) return nullptr;
  // Stamped before the ground search, so a tap that finds no ground also starts the cooldown.
  lastTimeCallIce = now;
  const Vec2 p = GetSpawnPos(x);
  // (0, 0) can stand for "no ground" because the ray runs from y -29.88 down to -54.88, so no hit
  // can lie at height 0.
  if (p == Vec2{}) return nullptr;
  PoolManager* pools = expectInstance<PoolManager>("IceManager", "PoolManager");
  if (!pools) return nullptr;
  engine::Node* column = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::IceColumn));
  if (!column) return nullptr;
  column->setParent(pools->skillObjHolder());
  column->setPosition(engine::Vec3(p, 0));
  column->setActive(true);
  if (auto* ice = column->getComponent<IceColumn>()) ice->RiseUp();
  return column;
}

Vec2 IceManager::GetSpawnPos(float x) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return {};
  const int32_t ground = engine::Layers::mask({TagAndLayerHolder::groundLayerMask.c_str()});
  engine::RaycastHit hit = world->raycast({x, RAY_START_Y}, {0, -1}, RAY_LENGTH, ground);
  return hit ? hit.point : Vec2{};
}

KESTRUNE_SKILL_MANAGER(IceManager, "IceManager", SkillID::Ice);

}  // namespace Dovrel::Kestrune
