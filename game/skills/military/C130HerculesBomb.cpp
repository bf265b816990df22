/*
 * Explodes a falling bomb at its first contact with anything but a teleport gate, and shakes the
 * camera; isExplode keeps later contacts from setting off a second blast.
 */
#include "game/skills/military/C130HerculesBomb.h"

#include "engine/physics/Contact.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"

namespace Dovrel::Kestrune {

void C130HerculesBomb::onContactBegin(const engine::Contact& contact) {
  if (isExplode || IsTeleportGate(contact.otherNode)) return;
  // One value in six makes a big blast: radius 1.8 x 1.85 = 3.33 and force 80 x 1.5 = 120. Damage
  // and block count stay the same.
  const bool big = engine::random().range(0, 6) == 0;
  Explode(node()->position2(), damageRadius * (big ? BIG_RADIUS : 1), forceInBlock * (big ? BIG_FORCE : 1),
          blocksAffectedCount, dameToBlock, effectName, engine::Vec3(1, 1, 1));
  if (CameraManager::instance) CameraManager::instance->ShakeByBombingB29();
}

KESTRUNE_COMPONENT(C130HerculesBomb, "C130HerculesBomb", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
