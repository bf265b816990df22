/*
 * Flies a pooled jet through one strafing run and returns it to the pool. StartAttack finds an
 * entry point, poses the jet and starts a tween whose updates fire the gun and watch the altitude.
 * Reaching the target or coming too low hands over to RunAwayAuto, which steers through the body's
 * velocity until the jet is out of bounds. The runningAway flag separates the two phases, and
 * onDisable resets it along with the tweens, routines and velocity.
 */
#include "game/skills/military/A10Warthog.h"

#include <cmath>

#include "engine/physics/Body.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/explosives/BombBase.h"
#include "game/skills/military/A10WarthogBullet.h"

namespace Dovrel::Kestrune {

using engine::Vec2;
using engine::Vec3;

namespace {

// Edges of the view at the starting zoom; the camera's own view without a CameraManager.
struct ViewEdges {
  Vec2 left, top, right;
};
ViewEdges OriginalEdges() {
  if (CameraManager* cam = CameraManager::instance.get())
    return {cam->GetLeftPosButOriginalSize(), cam->GetTopPosButOriginalSize(), cam->GetRightPosButOriginalSize()};
  return {{-50, 0}, {0, 30}, {50, 0}};
}

// Recomputations of the entry point before a line is taken as degenerate.
constexpr int kMaxShifts = 32;

}  // namespace

void A10Warthog::GetAllComponents() {
  VehicleBase::GetAllComponents();
  engine::Node* muzzle = HelperFuction::FindFirstChildWithName(node(), "A10Muzzle");
  A10Muzzle = muzzle ? muzzle->getComponent<engine::ParticleSystem>() : nullptr;
  bulletSpawn = HelperFuction::FindFirstChildWithName(node(), "bulletSpawn");
}

void A10Warthog::InitIndex() {
  VehicleBase::InitIndex();
  if (mainSprite) mainSprite->setOrderInLayer(objectIndex);
}

// A line descending from A to B is first tried against the top edge, other lines against the side
// behind A. pointA moves by up to 0.2 per axis after each computation, so a retry works on a
// slightly different line, and the caller sees the moved point.
Vec2 A10Warthog::GetSpawnPosAtEdgeOfScreen(Vec2& pointA, Vec2 pointB) const {
  const ViewEdges edges = OriginalEdges();
  auto shift = [&] {
    pointA += Vec2{engine::random().range(-0.2f, 0.2f), engine::random().range(-0.2f, 0.2f)};
  };
  auto sideEdge = [&] {
    return HelperFuction::GetSpawnPosBaseXPos(pointA, pointB, pointA.x < pointB.x ? edges.left.x : edges.right.x);
  };
  Vec2 pos;
  int tries = 0;
  do {
    pos = pointA.y > pointB.y ? HelperFuction::GetSpawnPosBaseYPos(pointA, pointB, edges.top.y) : sideEdge();
    shift();
  } while (!std::isfinite(pos.x) && ++tries < kMaxShifts);
  // Also true when x is not a number, because the range test is negated. For example, with the
  // fallback edges and ignoring the shifts, A (0, 10) and B (20, 5) meet the top at x = -80,
  // beyond the limit of -51, so the left edge is used instead and gives (-50, 22.5).
  if (!(pos.x >= edges.left.x - 1 && pos.x <= edges.right.x + 1)) {
    tries = 0;
    do {
      pos = sideEdge();
      shift();
    } while (!std::isfinite(pos.x) && ++tries < kMaxShifts);
  }
  if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) pos = pointA;  // a degenerate line: start at A
  return pos;
}

void A10Warthog::StartAttack(Vec2 pointA, Vec2 pointB) {
  runningAway = false;
  bulletsFired = 0;
  const Vec2 spawn = GetSpawnPosAtEdgeOfScreen(pointA, pointB);
  node()->setPosition(Vec3(spawn, 0));
  const bool headingLeft = pointB.x < pointA.x;
  // Heading left turns the jet by more than 90 degrees, which would show it upside down; the
  // negative y scale flips it upright again.
  node()->setLocalScale(Vec3(1, headingLeft ? -1.0f : 1.0f, 1));
  const Vec2 d = pointB - spawn;
  node()->setRotation(engine::atan2Deg(d.y, d.x));
  if (rb2) {
    rb2->setPosition(spawn);
    rb2->setRotation(node()->rotation());
    rb2->setVelocity({});
  }
  runAwayAngle = headingLeft ? 148.0f : 32.0f;
  // Set in the future to hold back the first shot: with M61VulcanDelay at 0.035 it comes no
  // earlier than 0.335 to 0.535 s into the run.
  lastTimeTriggerM61Vulcan = engine::time().now() + engine::random().range(0.3f, 0.5f);
  attackTween_ = engine::tweenMove(*node(), pointB, attackSpeed)
                     .setSpeedBased()
                     .setEase(engine::Ease::Linear)
                     .onUpdate([this] {
                       TriggerM61Vulcan();
                       CheckFlyTooLow();
                     })
                     .onComplete([this] {
                       if (!runningAway) runAway_ = startRoutine(RunAwayAuto());
                     });
}

void A10Warthog::TriggerM61Vulcan() {
  const float now = engine::time().now();
  if (now < lastTimeTriggerM61Vulcan + M61VulcanDelay) return;
  lastTimeTriggerM61Vulcan = now;
  if (GameManager::effectIsOn() && A10Muzzle) A10Muzzle->play();
  PlayBombSound(audioEnum::A10Fire);
  // The flag flips at each shot, even when no bullet can be spawned, and a shot that finds it
  // false is the one that spawns.
  const bool wasReal = realBullet;
  realBullet = !realBullet;
  if (wasReal || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* n = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::a10WarthogBullet));
  if (!n) return;
  n->setActive(true);
  n->setParent(pools.skillObjHolder());
  engine::Node* muzzle = bulletSpawn ? bulletSpawn.get() : node();
  if (auto* bullet = n->getComponent<A10WarthogBullet>()) bullet->SetStart(muzzle->position2(), muzzle->right(), 1);
  ++bulletsFired;
}

void A10Warthog::CheckFlyTooLow() {
  if (runningAway || node()->position2().y >= GroundLayer::GetGroundYPos() + MIN_ALTITUDE) return;
  attackTween_.kill();
  runAway_ = startRoutine(RunAwayAuto());
}

engine::Routine A10Warthog::RunAwayAuto() {
  runningAway = true;
  co_await engine::nextFrame();
  engine::tweenRotate(*node(), runAwayAngle, 2.3f).setEase(engine::Ease::InOutCubic);
  float s = runAwaySpeedStart;
  const ViewEdges edges = OriginalEdges();
  while (true) {
    if (CheckPlaneOutOriginalCamera(edges.left, edges.top, edges.right)) {
      DisableThis();
      co_return;
    }
    // Velocity follows the nose, so the path bends while the rotation tween turns the jet. Going
    // from 30 to 100 at 10 per second takes about 7 s.
    if (rb2) rb2->setVelocity(node()->right() * s);
    if (s < RUN_AWAY_MAX_SPEED) s += RUN_AWAY_ACCELERATION * engine::time().deltaTime();
    co_await engine::nextFrame();
  }
}

bool A10Warthog::CheckPlaneOutOriginalCamera(Vec2 leftLimitPos, Vec2 topLimitPos, Vec2 rightLimitPos) const {
  const Vec2 p = node()->position2();
  // The margin widens the sides only, and the lower bound mirrors the top one around y = 0: with
  // the fallback edges the jet is out beyond 150 to either side or 30 up or down.
  return p.x < leftLimitPos.x - OUT_OF_VIEW_MARGIN || p.x > rightLimitPos.x + OUT_OF_VIEW_MARGIN ||
         p.y > topLimitPos.y || p.y < -topLimitPos.y;
}

void A10Warthog::DisableThis() { PoolManager::Despawn(node(), false); }

void A10Warthog::onDisable() {
  VehicleBase::onDisable();
  stopAllRoutines();
  engine::killTweensOf(node());
  if (rb2) rb2->setVelocity({});
  runningAway = false;
}

KESTRUNE_COMPONENT(A10Warthog, "A10Warthog", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
