/*
 * Detonates the bomb on contact and adds a camera shake and a crater to the blast of BombBase.
 * Explode sets isExplode, so further contacts of the same drop are ignored.
 */
#include "game/skills/explosives/AtomBomb.h"

#include "engine/physics/Contact.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"
#include "game/world/DigInGround.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void AtomBomb::PlayExplodeSound() {
  PlayBombSound(audioEnum::AtomBombExplode);
  PlayBombSound(audioEnum::AtomBombDetruction);
}

void AtomBomb::onContactBegin(const engine::Contact& contact) {
  if (isExplode || IsTeleportGate(contact.otherNode)) return;
  // Copied before Explode, which hands the node back to the pool, while the crater still needs the
  // position.
  Vec2 pos = node()->position2();
  Explode(pos, damageRadius, forceInBlock * engine::random().range(0.85f, 1.0f), blocksAffectedCount, dameToBlock,
          effectName, engine::Vec3(1, 1, 1));
  if (CameraManager::instance) CameraManager::instance->ShakeByAtomBomb();
  // With damageRadius at 26 this gives 35 to 38; the hole is placed 11 units above the bomb.
  float crater = engine::random().range(damageRadius + 9, damageRadius + 12);
  if (DigInGround::instance) DigInGround::instance->DigAHole({pos.x, pos.y + 11}, crater);
}

void AtomBomb::ITeleport(Vec2 _pos) { PlaceBehindGate(_pos); }

KESTRUNE_COMPONENT(AtomBomb, "AtomBomb", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
