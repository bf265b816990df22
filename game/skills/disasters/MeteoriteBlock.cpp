/*
 * Launches the big rock, watches its path on each update and turns a look-ahead hit, low height or
 * a contact into an explosion. SpawnMeteorite fixes the course, the start time and the ray length
 * that onUpdate then reads. onUpdate and onContactBegin both stand back once isExplode is set, and
 * both store collisionAngle before ExplodeHere, because IExplodeEffect turns the effects by it.
 * Fragments are released ahead of the explosion, from the rock's position and along its course.
 */
#include "game/skills/disasters/MeteoriteBlock.h"

#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/disasters/MeteoriteBlockChidren.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Tries `at` on line AB until the point is finite, nudging A by up to 0.2 each time.
template <class At>
Vec2 untilFinite(Vec2& a, Vec2 b, At at) {
  // The cap keeps a hopeless input from looping for good; after 64 nudges the last point is
  // returned even if it is still not finite. The nudges add up in the caller's `a`, by at most 64
  // * 0.2 = 12.8 on each axis.
  constexpr int kMaxTries = 64;
  Vec2 p = at(a, b);
  for (int i = 0; i < kMaxTries && !finite(p); ++i) {
    a += Vec2{engine::random().range(-0.2f, 0.2f), engine::random().range(-0.2f, 0.2f)};
    p = at(a, b);
  }
  return p;
}

}  // namespace

void MeteoriteBlock::OnActive() {
  BombBase::OnActive();
  // Rocks are reused from the pool, so the previous burst's count must not carry over.
  childrenReleased = 0;
}

Vec2 MeteoriteBlock::GetSpawnPosAtEdgeOfScreen(Vec2& a, Vec2 b, float topY, float leftX, float rightX) {
  auto atY = [](float y) { return [y](Vec2 p, Vec2 q) { return HelperFuction::GetSpawnPosBaseYPos(p, q, y); }; };
  auto atX = [](float x) { return [x](Vec2 p, Vec2 q) { return HelperFuction::GetSpawnPosBaseXPos(p, q, x); }; };
  const float sideX = a.x < b.x ? leftX : rightX;
  // A downward aim enters through the top edge, a level or upward one through the side it comes
  // from: the left edge when flying right.
  Vec2 e = a.y > b.y ? untilFinite(a, b, atY(topY)) : untilFinite(a, b, atX(sideX));
  // A flat downward aim meets the top far outside the view, so it moves to the side edge. With
  // sides at -20 and 20 and the top at 40, the line from (0, 10) to (10, 0) meets the top at x =
  // -30, beyond -21, and (-20, 30) is used instead. The side is chosen afresh because a nudge may
  // have changed a.x.
  if (e.x < leftX - 1 || e.x > rightX + 1) e = untilFinite(a, b, atX(a.x < b.x ? leftX : rightX));
  return e;
}

void MeteoriteBlock::SpawnMeteorite(Vec2 pointA, Vec2 pointB) {
  timeActive = engine::time().now();
  explodeRaycastDistance = engine::random().range(27.0f, 40.0f);
  StartLife();

  // Without a camera, limits 40 units above and to either side of `pointA` stand in for the view.
  float topY = pointA.y + 40, leftX = pointA.x - 40, rightX = pointA.x + 40;
  if (CameraManager* cam = CameraManager::instance.get()) {
    topY = cam->GetTopPosButOriginalSize().y;
    leftX = cam->GetLeftPosButOriginalSize().x;
    rightX = cam->GetRightPosButOriginalSize().x;
  }
  const Vec2 entry = GetSpawnPosAtEdgeOfScreen(pointA, pointB, topY, leftX, rightX);
  node()->setPosition(Vec3(entry, 0));
  // Taken from the entry point rather than from `pointA`, so the course still leads to `pointB`
  // after a nudge.
  const Vec2 course = (pointB - entry).normalized();
  node()->setRotation(engine::atan2Deg(course.y, course.x) + static_cast<float>(engine::random().range(0, 360)));
  flyDirection = course * SPEED;
  if (rb2) {
    rb2->setPosition(entry);
    rb2->setVelocity(flyDirection);
  }
  PlayBombSound(audioEnum::MeteorFly);
}

void MeteoriteBlock::LifeEnded() { PoolManager::Despawn(node(), true); }

void MeteoriteBlock::onUpdate() {
  // At 70 units/s the 0.4 s delay lets the rock cover about 28 units before the first ray is cast.
  if (isExplode || engine::time().now() < timeActive + LOOK_AHEAD_DELAY) return;
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  const Vec2 pos = node()->position2();
  hit = world->raycast(pos, flyDirection.normalized(), explodeRaycastDistance, explodeRaycastLayer, false);
  // Height alone is enough for a burst: with the ground at 0 and no hit, the rock flies on at y =
  // 6.5 and bursts at 6.4.
  if (!hit && pos.y - GroundLayer::GetGroundYPos() >= BURST_HEIGHT) return;
  // The angle points back along the course. Flying straight down, (0, -1) becomes (0, 1), which is
  // 90 degrees, and IExplodeEffect adds another 90.
  const Vec2 back = -flyDirection;
  collisionAngle = engine::atan2Deg(back.y, back.x);
  CallMeteoriteBlockChildren();
  ExplodeHere();
}

void MeteoriteBlock::onContactBegin(const engine::Contact& contact) {
  if (isExplode || IsTeleportGate(contact.otherNode)) return;
  const Vec2 back = -contact.relativeVelocity;
  collisionAngle = engine::atan2Deg(back.y, back.x);
  Node* other = contact.otherNode;
  const bool groundOrBorder =
      other && (other->compareTag(TagAndLayerHolder::groundTag) || other->compareTag(TagAndLayerHolder::limitTag));
  // A contact without a node counts as neither ground nor border, so it does release fragments.
  if (!groundOrBorder) CallMeteoriteBlockChildren();
  ExplodeHere();
}

void MeteoriteBlock::ExplodeHere() {
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          Vec3(1, 1, 1));
  if (CameraManager::instance) CameraManager::instance->ShakeHard();
}

void MeteoriteBlock::PlayExplodeSound() { PlayBombSound(audioEnum::MeteorExplode); }

void MeteoriteBlock::CallMeteoriteBlockChildren() {
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  const engine::Template* t = pools->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlockChildren);
  const int count = engine::random().range(MIN_CHILDREN, MAX_CHILDREN_EXCLUDED);
  const Vec2 pos = node()->position2();
  const Vec2 course = flyDirection.normalized();
  for (int i = 0; i < count; ++i) {
    Node* child = PoolManager::SpawnPool(t);
    if (!child) return;
    child->setActive(true);
    child->setParent(pools->skillObjHolder());
    ++childrenReleased;
    // The same offset shifts the start and bends the direction, so fragments spread outwards. With
    // course (1, 0) and r = (0, 2), one starts 2 units above the rock and heads along (10, 2),
    // about 11 degrees upwards.
    const Vec2 r{engine::random().range(-2.0f, 2.0f), engine::random().range(-2.0f, 2.0f)};
    if (auto* fragment = child->getComponent<MeteoriteBlockChidren>())
      fragment->SpawnChildrenMeteorite(pos + r, r + course * 10);
  }
}

void MeteoriteBlock::IExplodeEffect(Vec2 pos, PrefabsExplodeEffectName name, Vec3 scale) {
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  Node* effect = PoolManager::SpawnPool(pools.GetExplodeEffect(name));
  if (!effect) return;
  effect->setPosition(Vec3(pos, 0));
  effect->setRotation(collisionAngle + 90);
  effect->setLocalScale(scale);
  effect->setParent(pools.effectHolder());
  effect->setActive(true);
  ShowRockBurst(PrefabsSkillName::MeteoriteBlockExplodeEffect, pos, collisionAngle + 90);
}

KESTRUNE_COMPONENT(MeteoriteBlock, "MeteoriteBlock", BombBase::AddFields(f);
                   f.add<int32_t>("explodeRaycastLayer", &MeteoriteBlock::explodeRaycastLayer));

}  // namespace Dovrel::Kestrune
