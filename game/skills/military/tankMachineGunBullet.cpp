/*
 * Sets up the tank's machine-gun bullet and handles its contacts: SetStart renews the hit
 * allowance, and OnHit passes each contact to PassThroughHit, ending the bullet through the base
 * class once that reports it spent.
 */
#include "game/skills/military/tankMachineGunBullet.h"

#include "engine/random/Random.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/map/DataBullet.h"
#include "game/skills/military/A10WarthogBullet.h"

namespace Dovrel::Kestrune {

void tankMachineGunBullet::InitData() {
  dame = DataBullet::tankMachineGunBulletDame;
  speed = DataBullet::tankMachineGunBulletSpeed;
}

void tankMachineGunBullet::InitComponents() {
  BulletBase::InitComponents();
  damePosition = HelperFuction::FindFirstChildWithName(node(), "damePosition");
  engine::Node* t = HelperFuction::FindFirstChildWithName(node(), "trail");
  trail = t ? t->getComponent<engine::TrailRenderer>() : nullptr;
}

void tankMachineGunBullet::SetStart(engine::Vec2 _spawnPos, engine::Vec2 _direction, float) {
  BulletBase::SetStart(_spawnPos, _direction, 1);
  // Drawn anew at each start, since a reused bullet comes back with the allowance its last flight
  // left.
  remainHit = engine::random().range(1, 3);
  if (trail) trail->clear();
}

void tankMachineGunBullet::OnHit(engine::Collider& collision) {
  const bool spent = PassThroughHit(node(), collision, remainHit, dame, HIT_FORCE);
  // The dust appears on every contact, whether the bullet flies on or ends here.
  CreateHitEffect();
  if (spent) BulletBase::OnHit(collision);
}

// Without a "damePosition" child the bullet's own node stands in as the effect's place.
void tankMachineGunBullet::CreateHitEffect() { SpawnBulletHitEffect(node(), damePosition ? damePosition.get() : node()); }

KESTRUNE_COMPONENT(tankMachineGunBullet, "tankMachineGunBullet");

}  // namespace Dovrel::Kestrune
