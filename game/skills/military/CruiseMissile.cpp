/*
 * Flies a missile with tweens on its node and explodes it on an overlap or at the end of its
 * flight. LoadPath starts the path tween, which moves the node while its update callback turns the
 * nose. The path's end, a teleport and IOnEndSelecting all lead to MoveWhenLoseControl, the
 * straight last leg. Each change of leg kills the node's tweens first, so that two of them never
 * pull at it together.
 */
#include "game/skills/military/CruiseMissile.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"

namespace Dovrel::Kestrune {

using engine::Vec2;
using engine::Vec3;

void CruiseMissile::InitComponents() {
  BombBase::InitComponents();
  FireTrail = HelperFuction::FindFirstChildWithName(node(), "FireTrail");
}

void CruiseMissile::OnActive() {
  BombBase::OnActive();
  followingPath = loseControl = false;
  if (FireTrail) FireTrail->setActive(GameManager::effectIsOn());
}

void CruiseMissile::TurnToward(float angleDeg, float degPerSecond) {
  const float now = node()->rotation();
  // The remainder picks the shorter way round, between -180 and 180 degrees. From 170 to -170 the
  // plain difference is -340, but this gives 20; at 200 degrees per second and a 0.02 s frame the
  // clamp allows 4, so the new rotation is 174.
  float diff = std::remainder(angleDeg - now, 360.0f);
  const float step = degPerSecond * engine::time().deltaTime();
  diff = std::clamp(diff, -step, step);
  node()->setRotation(now + diff);
}

void CruiseMissile::LoadPath(const std::vector<Vec2>& path) {
  if (path.size() < 2) return;
  StopTweens();
  std::vector<Vec3> waypoints;
  waypoints.reserve(path.size());
  for (Vec2 p : path) waypoints.emplace_back(p, 0);
  lookAtPos = waypoints[1];
  followingPath = true;
  loseControl = false;
  // Waypoint 0 is where the missile stands: it counts as reached at the start.
  const size_t count = waypoints.size();
  engine::tweenPath(*node(), waypoints, speed, engine::PathType::Linear)
      .setSpeedBased()
      .setEase(engine::Ease::Linear)
      .onWaypoint([this, waypoints, count](int i) {
        // Aims one waypoint ahead. With points 0, 1 and 2, reaching 0 looks at 1 and reaching 1
        // looks at 2; reaching 2 changes nothing, as there is no next point.
        if (i >= 0 && static_cast<size_t>(i) + 1 < count) lookAtPos = waypoints[static_cast<size_t>(i) + 1];
      })
      .onUpdate([this] {
        const Vec2 d = Vec2(lookAtPos.x, lookAtPos.y) - node()->position2();
        if (d.length() > 1e-4f) TurnToward(engine::atan2Deg(d.y, d.x), rotationSpeed);
      })
      .onComplete([this] { MoveWhenLoseControl(); });
}

void CruiseMissile::MoveWhenLoseControl() {
  StopTweens();
  followingPath = false;
  loseControl = true;
  const Vec2 d = node()->right();
  // Heading and target are both taken once from the nose at the start of the leg, so the missile
  // may leave the path at an angle to its last segment.
  const float angle = engine::atan2Deg(d.y, d.x);
  engine::tweenMove(*node(), node()->position2() + d * LOSE_CONTROL_DISTANCE, speed)
      .setSpeedBased()
      .setEase(engine::Ease::Linear)
      .onUpdate([this, angle] { TurnToward(angle, LOSE_CONTROL_ROTATION_SPEED); })
      .onComplete([this] {
        if (!isExplode) Blast(false);
      });
}

void CruiseMissile::onTriggerBegin(engine::Collider& other) {
  if (isExplode || IsTeleportGate(other.node())) return;
  // Ends the flight first, so the tween neither moves the missile on nor reaches its own blast at
  // the end.
  StopTweens();
  Blast(true);
}

void CruiseMissile::Blast(bool shake) {
  ++explosions;
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, damageToBlock, effectName,
          Vec3(2, 2, 2));
  if (shake && CameraManager::instance) CameraManager::instance->ShakeByCruiseMissile();
}

void CruiseMissile::ITeleport(Vec2 _pos) {
  StopTweens();
  // The remaining waypoints are given up, because the missile no longer stands on the drawn path.
  // With _pos (10, 0) and the nose pointing up it comes out at (10, 3.5).
  node()->setPosition(Vec3(_pos + node()->right() * 3.5f, 0));
  MoveWhenLoseControl();
}

void CruiseMissile::IOnEndSelecting() {
  BombBase::IOnEndSelecting();
  StopTweens();
  MoveWhenLoseControl();
}

void CruiseMissile::StopTweens() { engine::killTweensOf(node()); }

void CruiseMissile::onDisableEvent() {
  StopTweens();
  followingPath = loseControl = false;
}

KESTRUNE_COMPONENT(CruiseMissile, "CruiseMissile", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
