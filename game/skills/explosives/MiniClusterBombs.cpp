/*
 * Throws a small bomb from a given point and explodes it at its first contact that is not a
 * teleport gate. Without a rigid body the bomblet is still placed and turned, but gets no velocity
 * or spin.
 */
#include "game/skills/explosives/MiniClusterBombs.h"

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Contact.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void MiniClusterBombs::InitComponents() {
  BombBase::InitComponents();
  if (!rb2) engine::logError("MiniClusterBombs: \"%s\" has no rigid body; it is not thrown", node()->name().c_str());
}

void MiniClusterBombs::SetStartForMiniClusterBombs(Vec2 pos, float rotation, Vec2 forceDirection) {
  node()->setPosition(engine::Vec3(pos, 0));
  node()->setRotation(rotation);
  if (!rb2) return;
  // The direction is not normalised, so a longer offset gives a faster bomblet: (0.2, -0.1) times
  // 50 becomes a velocity of (10, -5).
  rb2->setVelocity(forceDirection * startForce);
  rb2->setAngularVelocity(startAngularForce * engine::random().range(-1.0f, 1.0f));
}

void MiniClusterBombs::onContactBegin(const engine::Contact& contact) {
  if (isExplode || IsTeleportGate(contact.otherNode)) return;
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          engine::Vec3(1, 1, 1));
  if (CameraManager::instance) CameraManager::instance->ShakeByBombingB29();
}

KESTRUNE_COMPONENT(MiniClusterBombs, "MiniClusterBombs", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
