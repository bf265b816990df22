/*
 * Runs a tank's whole visit: SpawnTank drives it in from a view edge, RotateCannon aims the
 * turret, and then the cannon and machine gun routines fire side by side. The cannon routine ends
 * the attack by calling ComeBackSpawnPos, whose tween leads to HideTank and back to the pool.
 * Movement, recoil and fading are tweens, while firing and ground following are routines;
 * onDisable has to stop both kinds. Turret code shares towerAngle and facingRight, which together
 * give the direction of fire.
 */
#include "game/skills/military/Tank.h"

#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/explosives/BombBase.h"
#include "game/skills/military/TankBulletRefeclect.h"
#include "game/skills/military/TankManager.h"
#include "game/skills/military/tankMachineGunBullet.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

Vec2 Direction(float deg) { return engine::directionFromAngle(deg); }

engine::ParticleSystem* ParticlesOf(Node* n) { return n ? n->getComponent<engine::ParticleSystem>() : nullptr; }

// The object is already active when returned, so callers place it afterwards through SetStart.
// Null means there is no pool or the pool gave no object.
Node* SpawnSkillObject(PrefabsSkillName name) {
  if (!PoolManager::instance) return nullptr;
  PoolManager& pools = *PoolManager::instance;
  Node* n = PoolManager::SpawnPool(pools.GetSkillPrefabs(name));
  if (!n) return nullptr;
  n->setParent(pools.skillObjHolder());
  n->setActive(true);
  return n;
}

void SpawnExplodeEffect(PrefabsExplodeEffectName name, Vec2 at, float rotation = 0) {
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  Node* fx = PoolManager::SpawnPool(pools.GetExplodeEffect(name));
  if (!fx) return;
  fx->setPosition(Vec3(at, 0));
  fx->setRotation(rotation);
  fx->setParent(pools.effectHolder());
  fx->setActive(true);
}

// Query buffer of the splash damage (not re-entered: damage breaks blocks but starts no
// other splash).
std::vector<engine::Collider*> splashBuffer;

}  // namespace

// Each collider in the circle draws its own damage between dame.x and dame.y, and its object is
// pushed straight away from the centre at speed force. Distance from the centre does not weaken
// either. Colliders whose node has no ObjectBase are passed over.
void DamageAround(Vec2 center, float radius, int32_t mask, Vec2 dame, float force) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  world->overlapCircleAll(center, radius, mask, true, splashBuffer);
  for (engine::Collider* c : splashBuffer) {
    auto* object = c->node()->getComponent<ObjectBase>();
    if (!object) continue;
    object->Damage(engine::random().range(dame.x, dame.y));
    object->ISetVelocity((object->node()->position2() - center).normalized() * force);
  }
}

// ---------------------------------------------------------------- creation

void Tank::GetAllComponents() {
  VehicleBase::GetAllComponents();
  // -1 marks a mask that has not been worked out; a value that is already set is kept.
  if (shootLayer == -1) shootLayer = TagAndLayerHolder::GetBulletHitLayer();
  if (groundLayer == -1) groundLayer = engine::Layers::mask({TagAndLayerHolder::groundLayerMask.c_str()});
  auto find = [&](const char* name) { return HelperFuction::FindFirstChildWithName(node(), name); };
  cannonSpawnPos = find("cannonSpawnPos");
  towerAxis = find("towerAxis");
  cannon = find("cannon");
  CannonFireEffect = ParticlesOf(find("CannonFireEffect"));
  // The cannon's rest position, which each recoil starts from and onDisable restores.
  canonOriginalPos = cannon ? cannon->localPosition() : Vec3();
  machineGunSpawnPos = find("machineGunSpawnPos");
  machineGunAxis = find("machineGunAxis");
  machineGunFireEffect = ParticlesOf(find("machineGunFireEffect"));
  wheels.clear();
  if (Node* parent = find("WheelParent"))
    for (Node* w : parent->children()) wheels.emplace_back(w);
  tankSprites.clear();
  std::vector<engine::SpriteRenderer*> sprites;
  node()->getComponentsInChildren(sprites, true);
  for (auto* s : sprites) tankSprites.emplace_back(s);
  Node* line = find("BulletLine");
  BulletLine = line ? line->getComponent<engine::LineRenderer>() : nullptr;
  if (BulletLine) BulletLine->hide();
}

// The offset is read from the same field that is then overwritten, so a second run on the same
// sprites would add the index again: with index 100, a part at 2 goes to 102 and then to 202.
void Tank::InitIndex() {
  VehicleBase::InitIndex();
  // The hull takes the object index; the other parts keep their authored order as an
  // offset from it (wheels in front, turret and guns behind).
  for (auto& s : tankSprites)
    if (s) s->setOrderInLayer(objectIndex + (s.get() == mainSprite.get() ? 0 : s->orderInLayer()));
}

// ---------------------------------------------------------------- entry and exit

void Tank::SpawnTank(Vec2 _attackPos) {
  // Tweens left from an earlier run could still move this tank or send it back to the pool through
  // their callbacks.
  KillTweens();
  state = State::entering;
  cannonShots = ricochets = 0;
  SetTowerAngle(0);
  const float g = GroundLayer::GetGroundYPos();
  CameraManager* cam = CameraManager::instance.get();
  const float left = cam ? cam->GetLeftPosButOriginalSize().x : -50;
  const float right = cam ? cam->GetRightPosButOriginalSize().x : 50;
  const float centre = cam && cam->cameraT() ? cam->cameraT()->position2().x : 0;
  float stopX;
  // A target left of the view's centre brings the tank in at the left edge, facing right; any
  // other target brings it in at the right edge. With left = -20 the tank starts at -30 and stops
  // at -17, give or take 3. This must be settled before the second SetTowerAngle, which mirrors by
  // facingRight.
  facingRight = _attackPos.x < centre;
  if (facingRight) {
    spawnPos = {left - 10, g};
    stopX = left + 3;
  } else {
    spawnPos = {right + 10, g};
    stopX = right - 3;
  }
  node()->setLocalScale(Vec3(facingRight ? 1.0f : -1.0f, 1, 1));
  SetTowerAngle(0);
  PlayBombSound(audioEnum::TankMove);
  ShowTank();
  startRoutine(FakeGravityAuto());
  StartMoveAnimation();
  node()->setPosition(Vec3(spawnPos, 0));
  if (rb2) {
    rb2->setPosition(spawnPos);
    rb2->setVelocity({});
  }
  // Speed based, so moveSpeed is a speed and not a duration: a longer way takes longer. Aiming
  // starts only when the tank has stopped.
  engine::tweenMoveX(*node(), stopX + engine::random().range(-3.0f, 3.0f), moveSpeed)
      .setSpeedBased()
      .setEase(engine::Ease::InOutSine)
      .onComplete([this, _attackPos] {
        StopMoveAnimation();
        startRoutine(RotateCannon(_attackPos));
      });
}

void Tank::ShowTank() {
  for (auto& s : tankSprites) {
    if (!s) continue;
    engine::SpriteRenderer* sprite = s.get();
    // An unfinished fade on this sprite would otherwise fight the new one over the same alpha.
    engine::killTweensOf(sprite);
    sprite->color.a = 0;
    engine::tweenFloat(sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 1, 0.5f)
        .setEase(engine::Ease::InSine);
  }
}

void Tank::HideTank() {
  state = State::fading;
  // The tank stops counting when its fade begins, half a second before the node goes back to the
  // pool. The check keeps the count from going below zero.
  if (TankManager::numberOfTank > 0) --TankManager::numberOfTank;
  bool first = true;
  for (auto& s : tankSprites) {
    if (!s) continue;
    engine::SpriteRenderer* sprite = s.get();
    engine::killTweensOf(sprite);
    auto fade =
        engine::tweenFloat(sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, 0, 0.5f)
            .setEase(engine::Ease::InSine);
    // All fades last 0.5 s, so one callback is enough; putting it on each sprite would despawn the
    // node several times.
    if (first) fade.onComplete([this] { PoolManager::Despawn(node(), false); });
    first = false;
  }
  if (first) PoolManager::Despawn(node(), false);  // nothing to fade
}

// Every second frame, casts a ray of up to 20 units along the tank's own down axis and puts the
// node at the height of the ground it hits. x is left to the movement tween. Where no ground is
// found the height stays as it was. The loop has no end of its own; stopAllRoutines in onDisable
// ends it.
engine::Routine Tank::FakeGravityAuto() {
  while (true) {
    if (auto* world = engine::PhysicsWorld::currentOrNull()) {
      const Vec2 down = -node()->up();
      if (engine::RaycastHit hit = world->raycast(node()->position2(), down, 20, groundLayer)) {
        const Vec3 p = node()->position();
        node()->setPosition(Vec3(p.x, hit.point.y, 0));
      }
    }
    co_await engine::frames(2);
  }
}

void Tank::StartMoveAnimation() {
  for (auto& w : wheels) {
    if (!w) continue;
    engine::killTweensOf(w.get());
    // One full turn in 2.5 s. Beyond360 is needed because the target angle equals the start angle
    // modulo 360, and the incremental loop carries on from where the last turn ended.
    engine::tweenLocalRotate(*w, w->localRotation() - 360, 2.5f, engine::RotateMode::Beyond360)
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Incremental);
  }
}

void Tank::StopMoveAnimation() {
  for (auto& w : wheels)
    if (w) engine::killTweensOf(w.get());
}

void Tank::ComeBackSpawnPos() {
  state = State::leaving;
  engine::tweenMoveX(*node(), spawnPos.x, moveSpeed)
      .setSpeedBased()
      .setEase(engine::Ease::InOutSine)
      .onComplete([this] { HideTank(); });
}

// ---------------------------------------------------------------- turret

void Tank::SetTowerAngle(float a) {
  // Keeps the unmirrored angle, which AimAngle and CannonDirection work with; only the nodes get
  // the mirrored value. The machine gun gets the same angle as the turret.
  towerAngle = a;
  // Under the mirrored body the local angle that draws rotation a is -a.
  const float local = facingRight ? a : -a;
  if (towerAxis) towerAxis->setLocalRotation(local);
  if (machineGunAxis) machineGunAxis->setLocalRotation(local);
}

// Facing right, the result is the plain angle to the target, capped at MAX_AIM_RIGHT. Facing left,
// 180 is added because the mirrored barrel points the opposite way at angle 0: a target up and to
// the left at 135 degrees gives 315. Left angles between LEFT_AIM_LOW and LEFT_AIM_LIMIT are moved
// up to the limit.
float Tank::AimAngle(Vec2 targetPosition) const {
  const Vec2 from = towerAxis ? towerAxis->position2() : node()->position2();
  const Vec2 d = (targetPosition - from).normalized();
  float a = engine::atan2Deg(d.y, d.x);
  if (facingRight) return std::min(a, MAX_AIM_RIGHT);
  a += 180;
  if (a > LEFT_AIM_LOW && a < LEFT_AIM_LIMIT) a = LEFT_AIM_LIMIT;
  return a;
}

// Reverses the shift made in AimAngle. For 315 on a tank facing left, Direction gives about (0.71,
// -0.71), and the negation makes it (-0.71, 0.71), up and to the left.
Vec2 Tank::CannonDirection() const {
  const Vec2 d = Direction(towerAngle);
  return facingRight ? d : -d;
}

engine::Routine Tank::RotateCannon(Vec2 targetPosition) {
  state = State::aiming;
  float a = AimAngle(targetPosition);
  // The short way round from the current angle.
  a = towerAngle + std::remainder(a - towerAngle, 360.0f);
  // Example: from 0 to an aim of 315 the remainder is -45, so the turret turns 45 degrees instead
  // of 315.
  engine::TweenRef turn =
      engine::tweenFloat(towerAxis.get(), [this] { return towerAngle; }, [this](float v) { SetTowerAngle(v); }, a, 1);
  co_await engine::until([turn] { return !turn.isActive(); });
  state = State::firing;
  // Both guns get their time as multiples of the cannon's interval. Only the cannon routine sends
  // the tank home, so the machine gun's time should not outlast it.
  startRoutine(FireCannonAuto(cannonAttackCountDown * CANNON_SHOTS));
  startRoutine(FireMachineGunAuto(cannonAttackCountDown * MACHINE_GUN_BURSTS));
}

// ---------------------------------------------------------------- cannon

engine::Routine Tank::FireCannonAuto(float _duration) {
  // Each shot uses up one interval, pause included, so the tank stands for one more interval after
  // its last shot before it leaves.
  while (_duration > 0) {
    if (GameManager::effectIsOn() && CannonFireEffect) CannonFireEffect->play();
    // The shake is on x only; a shake on y would be overwritten by FakeGravityAuto.
    engine::tweenShakePosition(*node(), 0.08f, Vec3(0.25f, 0, 0), 17, 90, false, true).setEase(engine::Ease::InOutSine);
    if (cannon) {
      engine::killTweensOf(cannon.get());
      // Starting again from the rest position keeps an interrupted recoil from shifting the cannon
      // a little further with each shot. The two yoyo loops take it back and forth in 0.36 s.
      cannon->setLocalPosition(canonOriginalPos);
      engine::tweenLocalMoveX(*cannon, canonOriginalPos.x - 0.5f, 0.18f)
          .setLoops(2, engine::LoopType::Yoyo)
          .setEase(engine::Ease::InOutQuad);
    }
    ShootRayCast();
    co_await engine::wait(cannonAttackCountDown);
    _duration -= cannonAttackCountDown;
  }
  ComeBackSpawnPos();
}

void Tank::ShootRayCast() {
  ++cannonShots;
  PlayBombSound(audioEnum::TankShoot);
  // The random factor changes the length, not the direction. The ray uses the normalized vector,
  // so the length matters only for the ricochet that receives d.
  const Vec2 d = CannonDirection() * engine::random().range(0.9f, 1.1f);
  const Vec2 muzzle = cannonSpawnPos ? cannonSpawnPos->position2() : node()->position2();
  auto* world = engine::PhysicsWorld::currentOrNull();
  engine::RaycastHit hit = world ? world->raycast(muzzle, d.normalized(), maxRangeAttack, shootLayer) : engine::RaycastHit{};
  // With nothing in range, the shell itself flies on from the muzzle, without the check on time
  // since the last ricochet.
  if (!hit) {
    SpawnReflectBullet(muzzle, d);
    return;
  }
  ++cannonHits;
  const Vec2 p = hit.point;
  // The object struck takes the direct damage here and can take splash damage as well, since
  // DamageAround searches around the same point with the same mask.
  if (auto* object = hit.node->getComponent<ObjectBase>()) {
    object->Damage(directionHitDame);
    object->ISetVelocity((object->node()->position2() - p).normalized() * forceInBlock);
  }
  DamageAround(p, rangeDameAoe, shootLayer, aroundHitDame, forceInBlock);
  SpawnExplodeEffect(effectName, p);
  PlayBombSound(audioEnum::MediumExplosion, 0.03f);
  // A draw of 0 throws the ricochet off along the surface normal. Other draws keep the shot's
  // direction with y changed by -0.1 to 0.2, so it tends upward.
  const Vec2 r = engine::random().range(0, 4) != 0 ? Vec2{d.x, d.y + engine::random().range(-0.1f, 0.2f)} : hit.normal;
  startRoutine(ShootReflect(p, r));
}

engine::Routine Tank::ShootReflect(Vec2 _hitPos, Vec2 _reflectDirection) {
  if (BulletLine) {
    BulletLine->setPositionCount(2);
    BulletLine->setPosition(0, BulletLine->node()->position2());
    BulletLine->setPosition(1, _hitPos);
    BulletLine->show();
    co_await engine::wait(0.04);
    BulletLine->hide();
  }
  // Ricochets after a hit need more than 0.15 s since the last one: after one at 10.00 s, another
  // at 10.10 is dropped and one at 10.16 appears.
  if (engine::time().now() - lastTimeReflectInAllTank > 0.15f) SpawnReflectBullet(_hitPos, _reflectDirection);
}

void Tank::SpawnReflectBullet(Vec2 _pos, Vec2 _direction) {
  lastTimeReflectInAllTank = engine::time().now();
  Node* n = SpawnSkillObject(PrefabsSkillName::TankBulletRefeclect);
  if (!n) return;
  ++ricochets;
  if (auto* shell = n->getComponent<TankBulletRefeclect>()) shell->SetStart(_pos, _direction, 2);
}

// ---------------------------------------------------------------- machine gun

engine::Routine Tank::FireMachineGunAuto(float _duration) {
  co_await engine::wait(engine::random().range(0.5f, 0.8f));
  // The opening delay is random, but a flat second is charged for it.
  _duration -= 1;
  // Read once for all bursts, as the turret has finished turning before this routine starts.
  const Vec2 direction = CannonDirection();  // the machine gun turns with the turret
  if (_duration <= 0) co_return;
  while (true) {
    const float burstStart = engine::time().now();
    for (int i = 0; i < BURST_BULLETS; ++i) {
      if (GameManager::effectIsOn() && machineGunFireEffect) machineGunFireEffect->play();
      if (Node* n = SpawnSkillObject(PrefabsSkillName::tankMachineGunBullet)) {
        const Vec2 muzzle = machineGunSpawnPos ? machineGunSpawnPos->position2() : node()->position2();
        if (auto* bullet = n->getComponent<tankMachineGunBullet>()) bullet->SetStart(muzzle, direction, 1);
      }
      if (i + 1 < BURST_BULLETS) co_await engine::wait(0.1);
    }
    co_await engine::wait(machineGunAttackCountDown * engine::random().range(0.9f, 1.1f));
    // Measured by the clock, because the random pause and waits rounded to frames make each burst
    // cycle differ in length. The time is checked only between bursts, so a burst is never cut
    // short by it.
    _duration -= engine::time().now() - burstStart;
    if (_duration <= 0) co_return;
  }
}

// ---------------------------------------------------------------- life cycle

void Tank::KillTweens() {
  engine::killTweensOf(node());
  if (towerAxis) engine::killTweensOf(towerAxis.get());
  if (cannon) engine::killTweensOf(cannon.get());
  for (auto& w : wheels)
    if (w) engine::killTweensOf(w.get());
  for (auto& s : tankSprites)
    if (s) engine::killTweensOf(s.get());
}

void Tank::onDisable() {
  VehicleBase::onDisable();
  stopAllRoutines();
  KillTweens();
  // A recoil stopped halfway leaves the cannon out of place, and the next user of this pooled tank
  // would start with it so.
  if (cannon) cannon->setLocalPosition(canonOriginalPos);
  if (BulletLine) BulletLine->hide();
}

KESTRUNE_COMPONENT(Tank, "Tank", ObjectBase::AddFields(f));

}  // namespace Dovrel::Kestrune
