/*
 * Flies a drone to its target by tweens and explodes it on arrival or contact. StartAttack places
 * the drone and starts the curved path; a teleport or IOnEndSelecting swaps that path for a
 * straight flight to targetPos. Arrival, contact and a too quick second teleport all end in
 * ExplodeHere. The movement tween runs on the drone's node and the propeller spins on the
 * propeller nodes, so they are stopped separately.
 */
#include "game/skills/military/DroneBomb.h"

#include <vector>

#include "engine/physics/Contact.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/HelperFuction.h"
#include "game/skills/military/VehicleParts.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void DroneBomb::InitComponents() {
  BombBase::InitComponents();
  propeller1 = HelperFuction::FindFirstChildWithName(node(), "propeller1");
  propeller2 = HelperFuction::FindFirstChildWithName(node(), "propeller2");
  propeller3 = HelperFuction::FindFirstChildWithName(node(), "propeller3");
}

void DroneBomb::StartAttack(Vec2 startPos, Vec2 _targetPos) {
  engine::Random& rnd = engine::random();
  targetPos = _targetPos;
  if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::DroneBombFly, 0);
  node()->setActive(true);
  RotatePropeller();
  node()->setPosition(engine::Vec3(startPos, 0));
  node()->setRotation(0);

  // The curve passes through a midpoint shifted up or down. From (0, 20) to (40, 20) it goes
  // through (20, 30) or (20, 10).
  Vec2 middle = (startPos + _targetPos) * 0.5f;
  middle.y += HelperFuction::TrueOrFasle() ? BOW : -BOW;
  const auto scatter = rnd.insideUnitCircle();
  // Only the end of this curve is scattered; targetPos keeps the exact point, and later straight
  // flights aim at that.
  const Vec2 end = _targetPos + Vec2{scatter.x, scatter.y} * TARGET_SCATTER;
  engine::tweenPath(*node(), std::vector<Vec2>{startPos, middle, end}, speed * rnd.range(0.8f, 1.2f),
                    engine::PathType::CatmullRom)
      .setSpeedBased()
      .setEase(engine::Ease::Linear)
      .onComplete([this] { ExplodeHere(); });
}

void DroneBomb::RotatePropeller() {
  for (auto* p : {propeller1.get(), propeller2.get(), propeller3.get()}) SpinRotor(p, {0, 360, 0}, 0.3f);
}

void DroneBomb::StopPropeller() {
  for (auto* p : {propeller1.get(), propeller2.get(), propeller3.get()})
    if (p) engine::killTweensOf(p);
}

void DroneBomb::StopMoving() { engine::killTweensOf(node()); }

void DroneBomb::FlyStraightTo(Vec2 target, float flySpeed) {
  // Without this the old path would go on moving the node against the new flight.
  StopMoving();
  engine::tweenMove(*node(), target, flySpeed * engine::random().range(0.8f, 1.2f))
      .setSpeedBased()
      .setEase(engine::Ease::Linear)
      .onComplete([this] { ExplodeHere(); });
}

void DroneBomb::ExplodeHere() {
  // Several callers can arrive here for one drone, so a drone that has already exploded is left
  // alone.
  if (isExplode) return;
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          engine::Vec3(1, 1, 1));
  if (CameraManager::instance) CameraManager::instance->ShakeByBombingB29();
}

void DroneBomb::onContactBegin(const engine::Contact& contact) {
  if (isExplode || IsTeleportGate(contact.otherNode)) return;
  ExplodeHere();
}

void DroneBomb::ITeleport(Vec2 _pos) {
  const float now = engine::time().now();
  // After a teleport at 5.0, another at 5.1 explodes the drone (0.1 < 0.2), while one at 5.3 sends
  // it on. The very low start value lets the first teleport through.
  if (now - lastTimeTeleport < TELEPORT_GUARD) {
    ExplodeHere();
    return;
  }
  lastTimeTeleport = now;
  node()->setPosition(engine::Vec3(_pos, 0));
  StopMoving();
  engine::Random& rnd = engine::random();
  float flySpeed = speed;
  if (rnd.range(0, 3) == 0) {
    // Now and then the drone goes astray: it gets a new target up to 30 units from the gate on
    // each axis and a speed between 8 and about 13.3. targetPos is overwritten, so later flights
    // keep to the new target. FlyStraightTo still varies the speed by up to 20 percent.
    targetPos = _pos + Vec2{rnd.range(-30.0f, 30.0f), rnd.range(-30.0f, 30.0f)};
    flySpeed = speed / rnd.range(1.5f, 2.5f);
  }
  FlyStraightTo(targetPos, flySpeed);
}

void DroneBomb::IOnEndSelecting() {
  BombBase::IOnEndSelecting();
  FlyStraightTo(targetPos, speed);
}

void DroneBomb::onDisableEvent() {
  StopMoving();
  StopPropeller();
}

// The flight's completion callback holds a plain pointer to this drone, so its tween must not
// outlive it.
void DroneBomb::onDestroy() {
  StopMoving();
  StopPropeller();
}

KESTRUNE_COMPONENT(DroneBomb, "DroneBomb", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
