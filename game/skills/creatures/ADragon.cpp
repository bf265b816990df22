/*
 * Flies one pooled dragon from left to right and burns what its breath reaches. Enabling it runs
 * TakeOff, which fixes the whole flight plan as x positions and starts one tween; the late update
 * then compares the dragon's x with that plan to switch the breath and the ground fire. The
 * growing flame runs in routines beside it, and isBurningGround hands over from them to the
 * per-frame ground fire. The end of the tween returns the dragon to the pool, and disabling it
 * stops the tween and the routines.
 */
#include "game/skills/creatures/ADragon.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/MapManager.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

namespace {

// Null when the child or its particle system is absent, so each use of the result is checked.
engine::ParticleSystem* particlesOf(Node* root, const char* name) {
  Node* n = HelperFuction::FindFirstChildWithName(root, name);
  return n ? n->getComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void ADragon::GetAllComponents() {
  VehicleBase::GetAllComponents();
  fireSpawn = HelperFuction::FindFirstChildWithName(node(), "fireSpawn");
  breathFireDirection = HelperFuction::FindFirstChildWithName(node(), "breathFireDirection");
  if (Node* s = HelperFuction::FindFirstChildWithName(node(), "skeleton"))
    skeleton = s->getComponent<engine::SkeletonAnimation>();
  fireBreath = particlesOf(node(), "fireBreath");
  fireBreathAdd = particlesOf(node(), "fireBreathAdd");
  BurnGroundEffect = particlesOf(node(), "BurnGroundEffect");
  // The masks are shared by all dragons; zero means not filled yet, so a value already set is
  // kept.
  if (!groundLayerMask) groundLayerMask = engine::Layers::mask({"ground"});
  if (!bulletHitLayerMask) bulletHitLayerMask = TagAndLayerHolder::GetFireCanHitLayers();
}

void ADragon::InitIndex() {
  VehicleBase::InitIndex();
  // Each new dragon is drawn above the previous ones (its parts keep their own order).
  if (skeleton) skeleton->setSortingOrder(objectIndex * 10);
}

// Without a fireSpawn child the rays start at the dragon's own position.
Vec2 ADragon::mouth() const { return fireSpawn ? fireSpawn->position2() : node()->position2(); }

Vec2 ADragon::breathDirection() const {
  return breathFireDirection ? breathFireDirection->right() : Vec2{1, 0};
}

void ADragon::onEnable() {
  VehicleBase::onEnable();
  // Paired with the decrement in onDisable; DragonManager reads this count to limit the dragons in
  // the air.
  ++dragonActive;
  // A dragon reused from the pool may still hold particles of its last flight, so they are stopped
  // and removed before the new one.
  for (engine::ParticleSystem* p : {fireBreath.get(), fireBreathAdd.get(), BurnGroundEffect.get()})
    if (p) {
      p->stop();
      p->clear();
    }
  if (fireBreath && fireSpawn) {
    fireBreath->node()->setParent(fireSpawn.get(), false);
    fireBreath->node()->setLocalPosition(engine::Vec3(0, 0, 0));
  }
  TakeOff(HelperFuction::GetMousePosInWorld());
}

void ADragon::TakeOff(Vec2 tap) {
  // The old flight and routines must end before the plan changes, or they would go on acting with
  // the new positions.
  engine::killTweensOf(node());
  stopAllRoutines();
  isFiring = false;
  isBurningGround = false;
  if (skeleton) skeleton->play("fly", true);
  fireAttackPos = tap;
  // For a tap at x = 50 the breath starts at 50 - (120 - 10) = -60 and ends at 60, and the ground
  // fire ends at 90.
  startFiring = tap.x - (breathStretch - breathPastTap);
  endFiring = startFiring + breathStretch;
  endBurnGround = endFiring + groundFireAfterBreath;

  float left = startFiring - 40, top = tap.y + 25;
  if (CameraManager* cam = CameraManager::instance.get()) {
    // The start lies at least 40 units before startFiring, so the dragon is already flying when
    // the breath begins, even if the view's left edge is further right.
    left = std::min(cam->GetLeftPosButOriginalSize().x - 15, startFiring - 40);
    top = cam->GetCameraTopEdgePos().y;
  }
  // Never lower than minHeightOverTap above the tap: under a close view the top edge
  // less 25 to 30 units would be at street level.
  const float y = std::max(top + engine::random().range(-30.0f, -25.0f), tap.y + minHeightOverTap);
  node()->setPosition(engine::Vec3(left, y, 0));
  // The path runs at least 15 units past endBurnGround, so BurningGround can stop its effect
  // before the tween's end despawns the dragon, even for a tap near the right border.
  const float endX = std::max(MapManager::rightBorderPos.x, endBurnGround) + 15;
  flight_ = engine::tweenMove(*node(), Vec2{endX, y}, moveSpeed)
                .setSpeedBased()
                .setEase(engine::Ease::Linear)
                .onComplete([this] { DisableThis(); });
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(audioEnum::DragonRoar, 0.4f);
}

void ADragon::onLateUpdate() {
  BreathFireEffect();
  BurningGround();
}

void ADragon::BreathFireEffect() {
  const float x = node()->position2().x;
  // The upper bound keeps a dragon that has passed endFiring from starting again; x only grows
  // during a flight, so the breath starts once.
  if (!isFiring && x >= startFiring && x < endFiring) {
    isFiring = true;
    if (skeleton) skeleton->play("fly_fire", true);
    startRoutine(BurnGroundWhenBreathReachToGround());
    if (fireBreath) fireBreath->play();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(audioEnum::DragonBreath, 0);
  } else if (isFiring && x >= endFiring) {
    isFiring = false;
    if (fireBreath) fireBreath->stop();
    if (skeleton) skeleton->play("fly", true);
  }
}

engine::Routine ADragon::BurnGroundWhenBreathReachToGround() {
  // Runs alongside this routine: the flame grows while this one waits. At 25 units per second the
  // dragon covers 2.3 * 25 = 57.5 units before the ground catches fire, a little under half of the
  // breath stretch.
  startRoutine(RaycastToGround(breathReachTime));
  co_await engine::wait(breathReachTime);
  if (CameraManager* cam = CameraManager::instance.get()) cam->ShakeHard();
  if (auto* world = engine::PhysicsWorld::currentOrNull())
    if (engine::RaycastHit hit = world->raycast(mouth(), fireSpawn ? fireSpawn->right() : breathDirection(), rayLength,
                                                groundLayerMask, false);
        hit && BurnGroundEffect) {
      BurnGroundEffect->node()->setPosition(engine::Vec3(hit.point, 0));
      BurnGroundEffect->clear();
      BurnGroundEffect->play();
    }
  // Set even if the ray found no ground, since BurningGround casts its own ray each frame. It
  // stays set after the breath ends, so the ground burns on to endBurnGround.
  isBurningGround = true;
}

engine::Routine ADragon::RaycastToGround(float duration) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) co_return;
  float remaining = duration;
  // The distance to the ground is measured once, at the start, and serves as the flame's full
  // length for the whole growth.
  engine::RaycastHit ground = world->raycast(mouth(), breathDirection(), rayLength, groundLayerMask, false);
  const float length = ground ? (ground.point - mouth()).length() : breathLengthWithoutGround;
  for (;;) {
    // One pass stands for three frames, hence three times the frame's delta, matching the three
    // waits at the end of the loop.
    remaining -= 3 * engine::time().deltaTime();
    if (remaining <= 0) co_return;
    const Vec2 dir = breathDirection();
    // The reach grows linearly with the elapsed time: with a length of 40 and a duration of 2.3 s,
    // after 1.15 s the ray is 20 units long. Origin and direction are read anew, as the dragon
    // keeps moving.
    engine::RaycastHit hit = world->raycast(mouth(), dir, length * (duration - remaining) / duration,
                                            bulletHitLayerMask, false);
    if (hit)
      if (auto* o = hit.collider->node()->getComponentInParent<ObjectBase>(); o && o != this) {
        // The dragon is an ObjectBase too, so the test above keeps its own colliders from being
        // ignited.
        o->IStartBurn();
        o->IAddVelocityForce(dir * breathForce);
        ++breathHits;
      }
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    co_await engine::nextFrame();
  }
}

void ADragon::BurningGround() {
  const float x = node()->position2().x;
  if (x >= startFiring && x < endBurnGround && isBurningGround) {
    if (auto* world = engine::PhysicsWorld::currentOrNull()) {
      hitGround = world->raycast(mouth(), breathDirection(), rayLength, groundLayerMask, false);
      if (hitGround) {
        if (BurnGroundEffect) BurnGroundEffect->node()->setPosition(engine::Vec3(hitGround.point, 0));
        BurningPhysic(hitGround.point);
      }
    }
  }
  // The isPlaying test limits the stop to one call instead of one in every later frame.
  if (x > endBurnGround && BurnGroundEffect && BurnGroundEffect->isPlaying()) BurnGroundEffect->stop();
}

void ADragon::BurningPhysic(Vec2 pos) {
  const float now = engine::time().now();
  // The time is kept per dragon, so several dragons burn at their own pace; the very low initial
  // value lets the first call through.
  if (now - lastTimeBurningPhysic < groundFireInterval) return;
  lastTimeBurningPhysic = now;
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  ++groundFireHits;
  world->overlapCircleAll(pos, groundFireRadius, bulletHitLayerMask, true, objectBurning);
  auto& rng = engine::random();
  // The burning may disable objects (and so change colliders): work on a copy.
  const std::vector<engine::Collider*> found = objectBurning;
  for (size_t i = 0; i < found.size(); ++i) {
    auto* o = found[i]->node()->getComponentInParent<ObjectBase>();
    if (!o || o == this || !o->node()->activeInHierarchy()) continue;
    o->IStartBurn();
    // Mostly forward and always upward: x may be slightly negative, y is at least 200.
    o->IAddVelocityForce(Vec2{rng.range(-100.0f, 700.0f), static_cast<float>(rng.range(200, 1000))});
    // The index counts the colliders found, including those skipped above, so which objects take
    // damage depends on their place in the search result.
    if (i % 2 == 0 && (o->node()->position2() - pos).length() < groundFireDamageRadius)
      o->Damage(static_cast<float>(rng.range(30, 70)));
  }
}

void ADragon::DisableThis() {
  // Moved under the common holder first, so that the pooled dragon is not left under another
  // parent.
  if (PoolManager* pools = PoolManager::instance.get(); pools && pools->skillObjHolder())
    node()->setParent(pools->skillObjHolder());
  PoolManager::Despawn(node(), false);
}

void ADragon::onDisable() {
  VehicleBase::onDisable();
  // A dragon disabled in mid-flight must not keep moving or burning while it waits in the pool.
  if (flight_.isActive()) flight_.kill();
  engine::killTweensOf(node());
  stopAllRoutines();
  // DragonManager::onDestroy may have zeroed the count while dragons were still enabled; the test
  // keeps it from going negative.
  if (dragonActive > 0) --dragonActive;
}

KESTRUNE_COMPONENT(ADragon, "ADragon", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
