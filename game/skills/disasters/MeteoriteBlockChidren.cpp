/*
 * Throws a fragment out of the burst and ends it by a contact, by landing inside the ground or by
 * running out of life. SpawnChildrenMeteorite sets scale, position and velocity and starts the
 * base's life routine, which calls LandedInGround if the fragment is in the ground when its
 * collider is due. Of the two explosion paths only the contact can start a fire and shake the
 * camera.
 */
#include "game/skills/disasters/MeteoriteBlockChidren.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

void MeteoriteBlockChidren::InitComponents() {
  MeteoriteBase::InitComponents();
  if (buildingLayer == -1) buildingLayer = TagAndLayerHolder::GetBuildingBlockLayer();
}

void MeteoriteBlockChidren::OnActive() {
  BombBase::OnActive();
  burned = false;
}

void MeteoriteBlockChidren::SpawnChildrenMeteorite(Vec2 spawnPos, Vec2 direction) {
  node()->setLocalScale(engine::random().range(0.85f, 1.5f));
  StartLife();
  node()->setPosition(Vec3(spawnPos, 0));
  // The node's right axis faces against the flight, while the velocity below keeps `direction`
  // itself.
  node()->setRight(-direction);
  if (!rb2) return;
  rb2->setPosition(spawnPos);
  // Normalized, so the caller's vector, roughly 10 long, sets only the heading and not the speed.
  rb2->setVelocity(direction.normalized() * engine::random().range(25.0f, 55.0f));
}

void MeteoriteBlockChidren::LandedInGround() {
  if (!isExplode)
    Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
            Vec3(1, 1, 1));
}

void MeteoriteBlockChidren::onContactBegin(const engine::Contact& contact) {
  if (isExplode || IsTeleportGate(contact.otherNode)) return;
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          Vec3(1, 1, 1));
  if (engine::random().range(0, 2) == 0) BurnAround();
  if (CameraManager::instance) CameraManager::instance->ShakeByBombingB29();
}

void MeteoriteBlockChidren::IExplodeEffect(Vec2 pos, PrefabsExplodeEffectName name, Vec3 _effectScale) {
  BombBase::IExplodeEffect(pos, name, _effectScale);
  ShowRockBurst(PrefabsSkillName::MeteoriteBlockChildrenExplodeEffect, pos, 0);
}

void MeteoriteBlockChidren::BurnAround() {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  burned = true;
  const Vec2 at = explodePhysicsPos ? explodePhysicsPos->position2() : node()->position2();
  // found_ is shared by the whole class, so its contents hold only until the next BurnAround.
  world->overlapCircleAll(at, burnRadius, buildingLayer, true, found_);
  // The cap counts colliders, not burning objects: of 6 found, the first 4 are looked at, and one
  // without an ObjectBase still uses up a place.
  const size_t n = std::min(found_.size(), static_cast<size_t>(BURN_AT_MOST));
  for (size_t i = 0; i < n; ++i)
    if (auto* object = found_[i]->node()->getComponent<ObjectBase>()) object->IStartBurn();
}

KESTRUNE_COMPONENT(MeteoriteBlockChidren, "MeteoriteBlockChidren", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
