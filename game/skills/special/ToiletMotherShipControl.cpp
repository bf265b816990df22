/*
 * Flies a ship in beside a target, burns the target with a gun beam and an eye beam, sweeps both
 * beams forward, then flies off and returns the node to its pool. AttackThisPos starts the flight,
 * whose completion starts StartAttackProcess; that routine sets the phases in order and waits for
 * each stage. Both beams share the same helpers through Beam, which refers to the ship's own
 * per-beam fields. ResetParts puts the parts, beams and remembered hits back at creation and on
 * every disable, so a pooled ship starts from rest.
 */
#include "game/skills/special/ToiletMotherShipControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/map/MapManager.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

using engine::Ease;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kEngineTilt = -14;       // engine angle while flying
constexpr float kBodyTilt = 10;          // body segments while aiming
constexpr float kSweepTurn = 15;         // the head turns this far forward while sweeping
// DragLaserForward waits a fixed time and not for the tween, so kSweepWait must stay above
// kSweepTime; the beams hold for the remaining 0.5 s before they fade.
constexpr float kSweepTime = 2, kSweepWait = 2.5f;
// Ray lengths in world units. During the sweep a beam can be drawn to ground 200 units away, while
// it damages nothing beyond 120.
constexpr float kExtendRay = 120, kVisualRay = 220, kSweepDamageRay = 120;
constexpr float kExplodeEvery = 0.6f;    // per beam, and for the sweep's burning effects
constexpr int kExplodeMaxVictims = 3;

float now() { return engine::Time::current().now(); }

float angleOf(Vec2 d) { return engine::atan2Deg(d.y, d.x); }

Vec2 origin(const engine::LineRenderer* line) { return line ? line->node()->position2() : Vec2{}; }

// Point 0 is the beam's origin and point 1 its end; SweepVisual and the scenario dump rely on this
// order.
void setBeam(engine::LineRenderer* line, Vec2 a, Vec2 b) {
  if (!line) return;
  line->setPositionCount(2);
  line->setPosition(0, a);
  line->setPosition(1, b);
}

void moveEffect(engine::ParticleSystem* fx, Vec2 p) {
  if (fx) fx->node()->setPosition(p);
}

void play(engine::ParticleSystem* fx) {
  if (fx) fx->play();
}

void stop(engine::ParticleSystem* fx) {
  if (fx) fx->stop();
}

// Tries the hit node first and then the node of the body above it, so a hit on one collider of a
// compound object still finds the object that takes the damage. Returns null when neither has an
// ObjectBase.
ObjectBase* damageableOf(Node* hit) {
  if (!hit) return nullptr;
  if (auto* o = hit->getComponent<ObjectBase>()) return o;
  if (auto* body = hit->getComponentInParent<engine::Body>(false))
    if (auto* o = body->node()->getComponent<ObjectBase>()) return o;
  return nullptr;
}

template <class T>
engine::Ref<T> componentOn(Node* root, const char* name) {
  Node* n = HelperFuction::FindFirstChildWithName(root, name);
  T* c = n ? n->getComponent<T>() : nullptr;
  if (!c) engine::logWarn("ToiletMotherShipControl: the template has no \"%s\"", name);
  return engine::Ref<T>(c);
}

engine::Ref<Node> nodeOn(Node* root, const char* name) {
  Node* n = HelperFuction::FindFirstChildWithName(root, name);
  if (!n) engine::logWarn("ToiletMotherShipControl: the template has no \"%s\"", name);
  return engine::Ref<Node>(n);
}

}  // namespace

// ---- set-up and reset ----

void ToiletMotherShipControl::onCreate() {
  // -1 marks a mask that has not been set; a mask set beforehand is kept.
  if (laserHitLayer == -1) laserHitLayer = TagAndLayerHolder::GetToiletLaserHitLayer();
  if (groundLayer == -1) groundLayer = engine::Layers::mask({TagAndLayerHolder::groundLayerMask.c_str()});
  Node* root = node();
  head = nodeOn(root, "head");
  body1 = nodeOn(root, "body1");
  body2 = nodeOn(root, "body2");
  body3 = nodeOn(root, "body3");
  engine = nodeOn(root, "engine");
  mainGunAxis = nodeOn(root, "mainGunAxis");
  gunCenterPos = nodeOn(root, "gunCenterPos");
  headAxis = nodeOn(root, "headAxis");
  headCenterPos = nodeOn(root, "headCenterPos");
  gunLaser = componentOn<engine::LineRenderer>(root, "gunLaser");
  eyeLaser = componentOn<engine::LineRenderer>(root, "eyeLaser");
  gunLaserStartEffect = componentOn<engine::ParticleSystem>(root, "gunLaserStartEffect");
  gunLaserEndEffect = componentOn<engine::ParticleSystem>(root, "gunLaserEndEffect");
  eyeLaserStartEffect = componentOn<engine::ParticleSystem>(root, "eyeLaserStartEffect");
  eyeLaserEndEffect = componentOn<engine::ParticleSystem>(root, "eyeLaserEndEffect");
  ResetParts();
}

void ToiletMotherShipControl::onDisable() { ResetParts(); }

// Killing the tweens comes first, since a running one would overwrite the pose set here, and the
// completion of the approach flight would start an attack on a disabled ship.
void ToiletMotherShipControl::ResetParts() {
  engine::killTweensOf(this);
  engine::killTweensOf(node());
  for (Node* n : {engine.get(), mainGunAxis.get(), headAxis.get(), body1.get(), body2.get(), body3.get()}) {
    if (!n) continue;
    engine::killTweensOf(n);
    n->setLocalRotation(0);
  }
  for (engine::LineRenderer* line : {gunLaser.get(), eyeLaser.get()})
    if (line) {
      line->hide();
      line->setPositionCount(0);
    }
  // FadeLaser leaves the beams narrowed, so their full widths are restored here.
  if (gunLaser) gunLaser->width = laserInGunWidth;
  if (eyeLaser) eyeLaser->width = laserInEyeWidth;
  for (auto* fx : {gunLaserStartEffect.get(), gunLaserEndEffect.get(), eyeLaserStartEffect.get(), eyeLaserEndEffect.get()})
    stop(fx);
  // Forgotten so that the next attack doesn't begin with an object remembered from the last one.
  lastGunHit = {};
  lastEyeHit = {};
  phase_ = Phase::idle;
}

// ---- flight ----

void ToiletMotherShipControl::AttackThisPos(Vec2 _attackPos) {
  attackPos_ = _attackPos;
  if (engine) engine->setLocalRotation(kEngineTilt);
  // SetStartPos must run first: it chooses lookRight_, which SetScale and GetMovePos both read.
  SetStartPos(_attackPos);
  SetScale();
  phase_ = Phase::flyingIn;
  engine::tweenMove(*node(), GetMovePos(_attackPos), moveSpeed)
      .setSpeedBased()
      .setEase(Ease::InOutSine)
      .onComplete([this] {
        if (engine) engine::tweenLocalRotate(*engine, 0, 0.85f).setEase(Ease::InOutSine).setDelay(0.2f);
        startRoutine(StartAttackProcess(attackPos_));
      });
}

// A target more than 40 units to one side of the camera centre makes the ship enter from the
// opposite side, so it flies across the view. With the camera at 0 and the target at 60,
// lookRight_ is true and the ship starts 10 units outside the left edge. Nearer the centre the
// side is random, and without a camera it is random for every target, because c then equals p.x.
void ToiletMotherShipControl::SetStartPos(Vec2 p) {
  const float c = engine::Camera::main() ? engine::Camera::main()->node()->position2().x : p.x;
  if (c - 40 < p.x && p.x < c + 40)
    lookRight_ = engine::random().range(0, 2) == 0;
  else
    lookRight_ = p.x > c;
  const CameraManager* cam = CameraManager::instance.get();
  float x = p.x + (lookRight_ ? -80.0f : 80.0f), topY = p.y + 40;
  if (cam) {
    x = lookRight_ ? cam->GetLeftPosButOriginalSize().x - 10 : cam->GetRightPosButOriginalSize().x + 10;
    topY = cam->GetCameraTopEdgePos().y;
  }
  // The offset is negative: with the top edge at 100 the ship starts at a height between 70 and
  // 80.
  node()->setPosition(Vec3(x, topY + engine::random().range(-30.0f, -20.0f), 0));
}

void ToiletMotherShipControl::SetScale() { node()->setLocalScale(Vec3(lookRight_ ? 1.0f : -1.0f, 1, 1)); }

// Stops 30 to 45 units short of the target on the side the ship came from, at its present height.
// For a target at x = 100 approached from the left, that is between 55 and 70.
Vec2 ToiletMotherShipControl::GetMovePos(Vec2 p) const {
  const float dx = lookRight_ ? engine::random().range(-45.0f, -30.0f) : engine::random().range(30.0f, 45.0f);
  return {p.x + dx, node()->position2().y};
}

void ToiletMotherShipControl::ShakeHead(float _duration) {
  if (!headAxis) return;
  engine::tweenShakeRotation(*headAxis, _duration, Vec3(0, 0, 50), 50, 90, true).setEase(Ease::Linear);
}

// Earlier tweens of these parts are killed first, so that none of them works against the return to
// 0. The engine tilts back later, just before the ship leaves.
void ToiletMotherShipControl::RotatePartsToStartPos() {
  for (Node* n : {mainGunAxis.get(), headAxis.get(), body1.get(), body2.get(), body3.get()})
    if (n) {
      engine::killTweensOf(n);
      engine::tweenLocalRotate(*n, 0, 0.5f);
    }
  if (engine) engine::tweenLocalRotate(*engine, kEngineTilt, 0.3f).setEase(Ease::InOutSine).setDelay(0.5f);
}

void ToiletMotherShipControl::FlyAway() {
  phase_ = Phase::flyingAway;
  // Off the map, and at least off the view (a map without borders yet).
  const CameraManager* cam = CameraManager::instance.get();
  float x = lookRight_ ? MapManager::rightBorderPos.x + 10 : MapManager::leftBorderPos.x - 10;
  // Takes whichever is farther out, the map border or the view edge. Leaving to the right with the
  // border at 200 and the edge at 250, the ship flies to 260 and not 210.
  if (cam)
    x = lookRight_ ? std::max(x, cam->GetRightPosButOriginalSize().x + 10) : std::min(x, cam->GetLeftPosButOriginalSize().x - 10);
  engine::Ref<Node> self(node());
  engine::tweenMove(*node(), {x, node()->position2().y}, moveSpeed * 1.5f)
      .setSpeedBased()
      .setEase(Ease::InOutSine)
      .onComplete([self] {
        if (Node* n = self.get()) PoolManager::Despawn(n, false);
      });
}

// ---- the attack ----

engine::Routine ToiletMotherShipControl::StartAttackProcess(Vec2 p) {
  // The waits below are fixed times matched to the tweens started before them. The 2.3 s after
  // this shake, for example, outlasts it by 0.3 s, so a longer tween needs a longer wait.
  phase_ = Phase::shaking;
  ShakeHead(2);
  co_await engine::wait(2.3);

  phase_ = Phase::aiming;
  RotateGun(p);
  const float tilt = GetBodyRotate(p);
  // Must be taken before the body tweens start, because it sets the body's angles itself and
  // leaves them at 0.
  const Vec2 futureEye = GetLasreEyePosInFuture(tilt);
  for (Node* n : {body1.get(), body2.get(), body3.get()})
    if (n) engine::tweenLocalRotate(*n, tilt, 0.2f);
  RotateHeadToStartAttack(p, futureEye);
  co_await engine::wait(0.4);

  phase_ = Phase::firing;
  if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::ToiletShootLaser);
  LaserGunMoveToAttackPos(p, 0.1f);
  // Shifting the target by the distance between the two origins keeps the beams parallel. With the
  // gun at (0, 0), the eye at (0, 10) and p at (50, -40), the eye aims at (50, -30), and both
  // beams run along (50, -40).
  LaserEyeMoveToAttackPos(p + (origin(eyeLaser.get()) - origin(gunLaser.get())), 0.1f);
  co_await engine::wait(0.1);

  phase_ = Phase::burning;
  co_await engine::finished(startRoutine(LaserAttackAuto(p)));
  co_await engine::wait(0.2);

  phase_ = Phase::sweeping;
  co_await engine::finished(startRoutine(DragLaserForward()));

  phase_ = Phase::fading;
  co_await engine::finished(startRoutine(FadeLaser()));
  co_await engine::wait(0.2);

  phase_ = Phase::returning;
  RotatePartsToStartPos();
  // Covers the slowest part of the return, the engine: 0.5 s of delay and 0.3 s of turning.
  co_await engine::wait(0.8);

  ShakeHead(5);
  FlyAway();
}

// For a mirrored ship with a target straight to its left, the direction (-1, 0) is negated to (1,
// 0) and gives 0 degrees: the mirrored pivot already points left at rest.
float ToiletMotherShipControl::AimAngle(Vec2 dir) const {
  // A mirrored pivot's local +x points against its world angle.
  return node()->mirrored() ? angleOf(-dir) : angleOf(dir);
}

void ToiletMotherShipControl::RotateGun(Vec2 p) {
  if (!mainGunAxis || !gunCenterPos) return;
  engine::tweenRotate(*mainGunAxis, AimAngle(p - gunCenterPos->position2()), 0.2f).setEase(Ease::InSine);
}

// A target level with the head counts as below it and gives the negative tilt.
float ToiletMotherShipControl::GetBodyRotate(Vec2 p) const {
  const float headY = head ? head->position2().y : node()->position2().y;
  return p.y > headY ? kBodyTilt : -kBodyTilt;
}

// Poses the body at its coming tilt, reads where the eye ends up, and puts the body back to 0
// within the same call, so the trial pose is never drawn. It assumes that the body is at rest at
// 0.
Vec2 ToiletMotherShipControl::GetLasreEyePosInFuture(float tilt) {
  for (Node* n : {body1.get(), body2.get(), body3.get()})
    if (n) n->setLocalRotation(tilt);
  const Vec2 eye = origin(eyeLaser.get());
  for (Node* n : {body1.get(), body2.get(), body3.get()})
    if (n) n->setLocalRotation(0);
  return eye;
}

// Aims from the place the eye will have once the body has tilted; aiming from its present place
// would leave the head slightly off when the beams start.
void ToiletMotherShipControl::RotateHeadToStartAttack(Vec2 p, Vec2 futureEye) {
  if (!headAxis || !headCenterPos) return;
  const Vec2 target = p + (futureEye - origin(gunLaser.get()));
  engine::killTweensOf(headAxis.get());  // the shake
  engine::tweenRotate(*headAxis, AimAngle(target - headCenterPos->position2()), 0.2f).setEase(Ease::InSine);
}

// The last three members refer to this ship's fields, so what BurnStep writes through a const
// Beam& is still there when the next call builds a new Beam.
ToiletMotherShipControl::Beam ToiletMotherShipControl::gunBeam() {
  return {gunLaser.get(), gunLaserStartEffect.get(), gunLaserEndEffect.get(), lastGunHit, lastGunHitPos,
          lastTimeGunLaserExplode};
}

ToiletMotherShipControl::Beam ToiletMotherShipControl::eyeBeam() {
  return {eyeLaser.get(), eyeLaserStartEffect.get(), eyeLaserEndEffect.get(), lastEyeHit, lastEyeHitPos,
          lastTimeEyeLaserExplode};
}

// Finds what a beam hits while ignoring the ship itself. One plain raycast is enough in the usual
// case; the full list is searched only when that first hit has no node or belongs to the ship. On
// false, point and hitNode are left unchanged, so callers must test the result before using them.
bool ToiletMotherShipControl::Ray(Vec2 from, Vec2 dir, float length, int32_t mask, Vec2& point, Node*& hitNode) const {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world || dir.length() <= 0) return false;
  const engine::RaycastHit first = world->raycast(from, dir, length, mask);
  if (!first) return false;
  if (first.node && !first.node->isDescendantOf(node())) {
    point = first.point;
    hitNode = first.node;
    return true;
  }
  for (const engine::RaycastHit& h : world->raycastAll(from, dir, length, mask)) {
    if (!h.node || h.node->isDescendantOf(node())) continue;  // never the ship's own parts
    point = h.point;
    hitNode = h.node;
    return true;
  }
  return false;
}

// The ray goes towards the target but not just as far as it: the beam ends at the first thing hit
// within 120 units, before or beyond the target.
void ToiletMotherShipControl::ExtendBeam(const Beam& b, Vec2 target, float width, float duration) {
  if (!b.line) return;
  play(b.startEffect);
  play(b.endEffect);
  const Vec2 from = origin(b.line);
  Vec2 hit;
  Node* hitNode = nullptr;
  const bool found = Ray(from, target - from, kExtendRay, laserHitLayer, hit, hitNode);
  b.line->show();
  b.line->width = width;
  setBeam(b.line, from, from);
  moveEffect(b.startEffect, from);
  moveEffect(b.endEffect, from);
  if (!found) return;  // stays collapsed at its origin until the burn draws it
  engine::LineRenderer* line = b.line;
  engine::ParticleSystem* end = b.endEffect;
  // Bound to the ship, so killing the ship's tweens ends it. The origin is read again at every
  // step, which keeps the beam's start on the muzzle while only the end travels.
  engine::tweenVec2(this, [from] { return from; },
                    [line, end](Vec2 v) {
                      setBeam(line, origin(line), v);
                      moveEffect(end, v);
                    },
                    hit, duration);
}

void ToiletMotherShipControl::LaserGunMoveToAttackPos(Vec2 p, float duration) {
  ExtendBeam(gunBeam(), p, laserInGunWidth, duration);
}

void ToiletMotherShipControl::LaserEyeMoveToAttackPos(Vec2 p, float duration) {
  ExtendBeam(eyeBeam(), p, laserInEyeWidth, duration);
}

engine::Routine ToiletMotherShipControl::LaserAttackAuto(Vec2 p) {
  engine::killTweensOf(this);  // the extension tweens are done by now
  // One direction serves both beams and keeps them parallel. It is not normalized, and BurnStep
  // multiplies it into the push, so a target 60 units away gives twice the push of one at 30.
  const Vec2 d = p - origin(gunLaser.get());
  float remaining = laserAttackTime;
  lastGunHitPos = origin(gunLaser.get());
  lastEyeHitPos = origin(eyeLaser.get());
  while (true) {
    // Time is taken off before the wait: with 1 s to burn and frames of 0.25 s, the remainder goes
    // 0.75, 0.5, 0.25, 0, which gives three burn steps.
    remaining -= engine::Time::current().deltaTime();
    if (remaining <= 0) break;
    co_await engine::nextFrame();
    GunLaserDame(d);
    EyeLaserDame(d);
  }
}

// Casts from the last hit point and not from the muzzle, so the beam eats its way forward: after a
// hit 50 units out, the next ray starts there and looks laserAttackDistance further. On a miss the
// beam is drawn at full length from the muzzle, nothing is damaged, and the remembered point stays
// for the next step.
void ToiletMotherShipControl::BurnStep(const Beam& b, Vec2 d, float dame, float force) {
  if (!b.line) return;
  const Vec2 from = origin(b.line);
  Vec2 hit;
  Node* hitNode = nullptr;
  if (!Ray(b.lastHitPos, d, laserAttackDistance, laserHitLayer, hit, hitNode)) {
    const Vec2 end = from + d.normalized() * laserAttackDistance;
    setBeam(b.line, from, end);
    moveEffect(b.endEffect, end);
    return;
  }
  setBeam(b.line, from, hit);
  moveEffect(b.endEffect, hit);
  // The lookup is skipped while the ray stays on the same node. For a compound object the hit node
  // can differ from the object's own node; the lookup then runs again and finds the same object. A
  // node that can't be damaged empties the reference.
  if (!b.lastHit || b.lastHit->node() != hitNode) b.lastHit = engine::Ref<ObjectBase>(damageableOf(hitNode));
  if (ObjectBase* burnt = b.lastHit.get()) {
    burnt->Damage(dame);
    burnt->IAddVelocityForce(d * force);
    ++beamHits_;
    // Each beam has its own timer: after an explosion at 10.0 s its next one comes later than 10.6
    // s, however often the beam hits in between.
    if (now() - b.lastTimeExplode > kExplodeEvery) {
      b.lastTimeExplode = now();
      LaserExplode(hit);
    }
  }
  b.lastHitPos = hit;
}

void ToiletMotherShipControl::GunLaserDame(Vec2 d) { BurnStep(gunBeam(), d, gunLaserDame, gunLaserForce); }

void ToiletMotherShipControl::EyeLaserDame(Vec2 d) { BurnStep(eyeBeam(), d, eyeLaserDame, eyeLaserForce); }

void ToiletMotherShipControl::LaserExplode(Vec2 pos) {
  ++laserExplosions_;
  if (auto* world = engine::PhysicsWorld::currentOrNull()) {
    const std::vector<engine::Collider*> found = world->overlapCircleAll(pos, laserExplodeRadius, laserHitLayer);
    // The limit counts colliders and not damaged objects, so a collider without an ObjectBase also
    // uses up one of the three places.
    const size_t n = std::min<size_t>(found.size(), kExplodeMaxVictims);
    for (size_t i = 0; i < n; ++i) {
      ObjectBase* o = damageableOf(found[i]->node());
      if (!o) continue;
      o->Damage(laserExplodeDame);
      o->IAddVelocityForce((o->node()->position2() - pos).normalized() * laserExplodeForce);
    }
  }
  if (GameManager::effectIsOn()) SpawnEffect(ToiletLaserExplode, pos);
}

void ToiletMotherShipControl::SpawnEffect(PrefabsExplodeEffectName name, Vec2 pos) const {
  if (!PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  Node* fx = PoolManager::SpawnPool(pools.GetExplodeEffect(name));
  if (!fx) return;
  fx->setPosition(Vec3(pos, 0));
  fx->setParent(pools.effectHolder());
  fx->setActive(true);
}

engine::Routine ToiletMotherShipControl::DragLaserForward() {
  if (AudioManager::instance) AudioManager::instance->PlaySound(audioEnum::ToiletLaser);
  if (headAxis && headCenterPos && eyeLaser) {
    // Adding 180 degrees does for a mirrored ship what negating the direction does in AimAngle.
    const float flip = node()->mirrored() ? 180.0f : 0.0f;
    if (eyeLaserEndEffect)
      headAxis->setRotation(angleOf(eyeLaserEndEffect->node()->position2() - origin(eyeLaser.get())) + flip);
    const Vec2 dir0 = origin(eyeLaser.get()) - headCenterPos->position2();
    // Both sides swing towards the horizon ahead. Facing right, a beam at -40 degrees ends at -25.
    // Facing left, one at -140 becomes a pivot angle of 40 and ends at 25, which is -155 in the
    // world.
    const float endAngle = angleOf(dir0) + flip + (lookRight_ ? kSweepTurn : -kSweepTurn);
    sweepUpdates_ = 0;
    lastBurningEffectTime_ = 0;
    engine::tweenRotate(*headAxis, endAngle, kSweepTime).setEase(Ease::Linear).onUpdate([this] { SweepUpdate(); });
  }
  co_await engine::wait(kSweepWait);
}

// Tests the ground layer alone, so the drawn beam passes through objects down to the ground. When
// no ground is found the line keeps its last points, and the end effect is put back on its end.
void ToiletMotherShipControl::SweepVisual(const Beam& b, Vec2 d) {
  if (!b.line) return;
  const Vec2 from = origin(b.line);
  Vec2 hit;
  Node* hitNode = nullptr;
  if (Ray(from, d, kVisualRay, groundLayer, hit, hitNode)) {
    moveEffect(b.startEffect, from);
    moveEffect(b.endEffect, hit);
    setBeam(b.line, from, hit);
  } else {
    moveEffect(b.endEffect, b.line->position(1));
  }
}

// Runs on each update of the head's turn. The direction from the head's centre to the eye turns
// with the head and serves both beams; each is drawn on every update, but deals damage only on
// updates 2, 4, 6 and so on.
void ToiletMotherShipControl::SweepUpdate() {
  ++sweepUpdates_;
  const bool damageStep = sweepUpdates_ % 2 == 0;
  const Vec2 d = origin(eyeLaser.get()) - (headCenterPos ? headCenterPos->position2() : Vec2{});
  // Both beams share this timer, and the eye is handled first, so when both hit in the same update
  // the effect appears at the eye's hit.
  auto burning = [this](Vec2 at) {
    if (!GameManager::effectIsOn() || now() - lastBurningEffectTime_ <= kExplodeEvery) return;
    SpawnEffect(ToiletLaserBurning, at);
    lastBurningEffectTime_ = now();
  };
  Vec2 hit;
  Node* hitNode = nullptr;

  SweepVisual(eyeBeam(), d);
  // A second ray, against the damage layers: what is hurt is the first thing in the way, which can
  // lie well before the drawn end on the ground.
  if (damageStep && Ray(origin(eyeLaser.get()), d, kSweepDamageRay, laserHitLayer, hit, hitNode)) {
    // Once the eye's remembered object is gone, the eye picks no new one this sweep.
    if (lastEyeHit && lastEyeHit->node() != hitNode) {
      lastEyeHit = engine::Ref<ObjectBase>(damageableOf(hitNode));
      if (lastEyeHit && lastEyeHit->node()->compareTag(TagAndLayerHolder::groundTag) && CameraManager::instance)
        CameraManager::instance->ShakeByBombingB29();
    }
    if (ObjectBase* o = lastEyeHit.get()) {
      o->Damage(eyeLaserDame);
      o->IAddVelocityForce(d * eyeLaserForce);
      ++beamHits_;
      burning(hit);
    }
  }

  // Must come before the gun's beam is drawn, because turning the axis can move the muzzle from
  // which both gun rays start.
  if (mainGunAxis && headAxis) mainGunAxis->setRotation(headAxis->rotation());
  SweepVisual(gunBeam(), d);
  if (damageStep && Ray(origin(gunLaser.get()), d, kSweepDamageRay, laserHitLayer, hit, hitNode)) {
    // Unlike the eye, the gun also picks a new object when it remembers none, so it goes on to the
    // next target after one is destroyed.
    if (!lastGunHit || lastGunHit->node() != hitNode) lastGunHit = engine::Ref<ObjectBase>(damageableOf(hitNode));
    if (ObjectBase* o = lastGunHit.get()) {
      o->Damage(gunLaserDame);
      o->IAddVelocityForce(d * gunLaserForce);
      ++beamHits_;
      burning(hit);
    }
  }
}

// Both beams narrow by 2 units per second until the wider one is down to 0.2: from a width of 1
// that takes about 0.4 s. The beams are then hidden, but keep their points and narrowed widths
// until ResetParts.
engine::Routine ToiletMotherShipControl::FadeLaser() {
  float gunWidth = gunLaser ? gunLaser->width : 0, eyeWidth = eyeLaser ? eyeLaser->width : 0;
  while (gunWidth > 0.2f || eyeWidth > 0.2f) {
    co_await engine::nextFrame();
    const float step = 2 * engine::Time::current().deltaTime();
    gunWidth -= step;
    eyeWidth -= step;
    if (gunLaser) gunLaser->width = gunWidth;
    if (eyeLaser) eyeLaser->width = eyeWidth;
  }
  for (engine::LineRenderer* line : {gunLaser.get(), eyeLaser.get()})
    if (line) line->hide();
  for (auto* fx : {gunLaserStartEffect.get(), gunLaserEndEffect.get(), eyeLaserStartEffect.get(), eyeLaserEndEffect.get()})
    stop(fx);
}

KESTRUNE_COMPONENT(ToiletMotherShipControl, "ToiletMotherShipControl");

}  // namespace Dovrel::Kestrune
