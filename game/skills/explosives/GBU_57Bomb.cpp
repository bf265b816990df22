/*
 * Lets a heavy bomb pierce what its trigger touches and blow up at a solid contact. A trigger hit
 * damages and pushes a world object, then sprays debris from the nose without ending the fall; the
 * solid contact runs the shared Explode, shakes the camera and digs a crater. If the throughPos
 * child is absent, the bomb's own position stands in for the nose.
 */
#include "game/skills/explosives/GBU_57Bomb.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/world/DigInGround.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

void GBU_57Bomb::InitComponents() {
  BombBase::InitComponents();
  throughPos = HelperFuction::FindFirstChildWithName(node(), "throughPos");
  if (!throughPos) engine::logError("GBU_57Bomb: \"%s\" has no child \"throughPos\"; it explodes at its centre",
                                    node()->name().c_str());
}

void GBU_57Bomb::PlayExplodeSound() { PlayBombSound(audioEnum::GbuExplode); }

void GBU_57Bomb::onTriggerBegin(engine::Collider& other) {
  if (auto* object = other.node()->getComponent<ObjectBase>()) {
    object->Damage(static_cast<float>(engine::random().range(30, 51)));
    // Unit vector from the bomb to the object, so throughForce alone sets the size of the push and
    // distance does not weaken it.
    Vec2 away = (other.node()->position2() - node()->position2()).normalized();
    object->IAddVelocityForce(away * throughForce);
  }
  lastTimeThroughObj = engine::time().now();
  CreateThroughEffect();
}

void GBU_57Bomb::onContactBegin(const engine::Contact& contact) {
  if (isExplode || IsTeleportGate(contact.otherNode)) return;
  // Both points are read before Explode, which ends by taking the bomb out of the world. The blast
  // uses the nose, while the crater is dug around the bomb's own position.
  Vec2 own = node()->position2();
  Vec2 nose = throughPos ? throughPos->position2() : own;
  Explode(nose, damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName, engine::Vec3(2, 2, 2));
  if (CameraManager::instance) CameraManager::instance->ShakeByGBU_57Bomb();
  // With a damageRadius of 7 the crater's size is drawn between 6 and 8.
  float crater = engine::random().range(damageRadius - 1, damageRadius + 1);
  if (DigInGround::instance) DigInGround::instance->DigAHole(own, crater);
}

void GBU_57Bomb::CreateThroughEffect() {
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  Node* effect = PoolManager::SpawnPool(pools.GetBuildingEffectPrefabs(throughEffectName));
  if (!effect) return;
  Vec2 at = throughPos ? throughPos->position2() : node()->position2();
  effect->setParent(pools.effectHolder());
  effect->setPosition(engine::Vec3(at, 0));
  effect->setRotation(node()->rotation());
  effect->setActive(true);
}

void GBU_57Bomb::ITeleport(Vec2 _pos) { PlaceBehindGate(_pos); }

KESTRUNE_COMPONENT(GBU_57Bomb, "GBU_57Bomb", BombBase::AddFields(f); f.add<float>("throughForce", &GBU_57Bomb::throughForce));

}  // namespace Dovrel::Kestrune
