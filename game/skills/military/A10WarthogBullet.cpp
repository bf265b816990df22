/*
 * Gives the pooled bullet a limited number of passes before it is spent. Creation loads damage and
 * speed, SetStart refills remainHit for a new shot, and each trigger overlap that BulletBase lets
 * through arrives in OnHit. The two free functions at the end take what they need as arguments, so
 * other bullets can use the same hit and dust logic.
 */
#include "game/skills/military/A10WarthogBullet.h"

#include "engine/physics/Collider.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/map/DataBullet.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void A10WarthogBullet::InitData() {
  dame = DataBullet::a10WarthogBulletDame;
  speed = DataBullet::a10WarthogBulletSpeed;
}

void A10WarthogBullet::InitComponents() {
  BulletBase::InitComponents();
  damePosition = HelperFuction::FindFirstChildWithName(node(), "damePosition");
}

void A10WarthogBullet::SetStart(Vec2 _spawnPos, Vec2 _direction, float) {
  BulletBase::SetStart(_spawnPos, _direction, 1);
  // The upper bound is exclusive, so a round gets 2 or 3 hits. With 2, the first hit leaves 1 and
  // the round flies on; the second leaves 0 and ends it.
  remainHit = engine::random().range(2, 4);
  if (mainSprite) mainSprite->node()->setLocalScale(engine::Vec3(0.07f, engine::random().range(5.0f, 6.5f), 1));
}

void A10WarthogBullet::OnHit(engine::Collider& collision) {
  ++hits;
  const bool spent = PassThroughHit(node(), collision, remainHit, dame, HIT_FORCE);
  CreateHitEffect();
  // The base OnHit sets isHit and despawns the round. Calling it earlier would make onTriggerBegin
  // ignore the remaining passes.
  if (spent) BulletBase::OnHit(collision);
}

void A10WarthogBullet::CreateHitEffect() { SpawnBulletHitEffect(node(), damePosition ? damePosition.get() : node()); }

void A10WarthogBullet::ITeleport(Vec2 _pos) { node()->setPosition(engine::Vec3(_pos + node()->up() * 10, 0)); }

bool PassThroughHit(const engine::Node* bullet, engine::Collider& collision, int& remainHit, float dame, float force) {
  // Counted before the component lookup, so a collider without an ObjectBase also uses up a pass.
  --remainHit;
  if (auto* object = collision.node()->getComponent<ObjectBase>()) {
    object->Damage(dame);
    object->IAddVelocityForce(bullet->right() * force);
  }
  return remainHit <= 0;
}

void SpawnBulletHitEffect(const engine::Node* bullet, const engine::Node* at) {
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* fx =
      PoolManager::SpawnPool(pools.GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtByBulletHitBuilding));
  if (!fx) return;
  fx->setPosition(engine::Vec3(at->position2(), 0));
  // The puff sits at `at` but takes the bullet's rotation, because `at` may be a child node such
  // as damePosition.
  fx->setRotation(bullet->rotation());
  fx->setParent(pools.effectHolder());
  fx->setActive(true);
}

KESTRUNE_COMPONENT(A10WarthogBullet, "A10WarthogBullet");

}  // namespace Dovrel::Kestrune
