#pragma once
// The mothership: flies in level from off screen, stops beside the attacked point, aims
// its gun laser and its eye laser at it, burns it for a little over a second, sweeps
// both beams forward across the ground for two seconds and flies off the map. Beams
// damage and push what they hit; burn hits throw small laser explosions, sweep hits
// burning effects. The whole attack is one timed routine with tweens.
//
// Template children (found by name): "head", "body1", "body2", "body3", "engine",
// "mainGunAxis", "gunLaser" (line renderer; its node is the gun beam's origin),
// "gunCenterPos", "gunLaserStartEffect", "gunLaserEndEffect", "headAxis", "eyeLaser"
// (line renderer; origin), "headCenterPos", "eyeLaserStartEffect", "eyeLaserEndEffect"
// (particle systems). The eye sits on the head pivot's local +x axis from
// "headCenterPos", so that (eye - headCenterPos) is the direction the head looks.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/core/PrefabsExplodeEffectName.h"

namespace engine {
class LineRenderer;
class Node;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune {

class ObjectBase;

class ToiletMotherShipControl : public engine::Component {
 public:
  static inline float moveSpeed = 35;
  static inline float eyeLaserDame = 18;
  static inline float gunLaserDame = 30;
  static inline float eyeLaserForce = 1000;
  static inline float gunLaserForce = 1500;
  static inline float laserExplodeRadius = 3;
  static inline float laserExplodeDame = 30;
  static inline float laserExplodeForce = 300;
  static inline float laserAttackDistance = 160;
  static inline float laserAttackTime = 1.19f;
  static inline float laserInGunWidth = 0.3f;
  static inline float laserInEyeWidth = 0.24f;
  static inline int32_t laserHitLayer = -1;
  static inline int32_t groundLayer = -1;
  static inline PrefabsExplodeEffectName ToiletLaserBurning = PrefabsExplodeEffectName::ToiletLaserBurning;
  static inline PrefabsExplodeEffectName ToiletLaserExplode = PrefabsExplodeEffectName::ToiletLaserExplode;

  // Where the attack stands, for the scenario dump and tests.
  enum class Phase { idle, flyingIn, shaking, aiming, firing, burning, sweeping, fading, returning, flyingAway };

  engine::Ref<engine::Node> head, body1, body2, body3, engine, mainGunAxis, gunCenterPos, headAxis, headCenterPos;
  engine::Ref<engine::LineRenderer> gunLaser, eyeLaser;
  engine::Ref<engine::ParticleSystem> gunLaserStartEffect, gunLaserEndEffect, eyeLaserStartEffect, eyeLaserEndEffect;
  engine::Ref<ObjectBase> lastGunHit, lastEyeHit;
  engine::Vec2 lastGunHitPos, lastEyeHitPos;
  float lastTimeEyeLaserExplode = 0, lastTimeGunLaserExplode = 0;

  // Starts the whole attack on world point `_attackPos`.
  void AttackThisPos(engine::Vec2 _attackPos);

  Phase phase() const { return phase_; }
  bool lookRight() const { return lookRight_; }
  // Laser explosions and damaging beam steps so far (dump, benchmark).
  int laserExplosions() const { return laserExplosions_; }
  int beamHits() const { return beamHits_; }

 protected:
  void onCreate() override;
  void onDisable() override;

 private:
  // Flight.
  void SetStartPos(engine::Vec2 p);
  void SetScale();
  engine::Vec2 GetMovePos(engine::Vec2 p) const;
  engine::Routine StartAttackProcess(engine::Vec2 p);
  void ShakeHead(float _duration);
  void FlyAway();
  void RotatePartsToStartPos();
  void ResetParts();
  // Aim.
  void RotateGun(engine::Vec2 p);
  float GetBodyRotate(engine::Vec2 p) const;
  engine::Vec2 GetLasreEyePosInFuture(float tilt);
  void RotateHeadToStartAttack(engine::Vec2 p, engine::Vec2 futureEye);
  // World angle that points a pivot's local +x along `dir` (mirrored ships included).
  float AimAngle(engine::Vec2 dir) const;
  // Beams.
  void LaserGunMoveToAttackPos(engine::Vec2 p, float duration);
  void LaserEyeMoveToAttackPos(engine::Vec2 p, float duration);
  engine::Routine LaserAttackAuto(engine::Vec2 p);
  void GunLaserDame(engine::Vec2 d);
  void EyeLaserDame(engine::Vec2 d);
  void LaserExplode(engine::Vec2 pos);
  engine::Routine DragLaserForward();
  void SweepUpdate();
  engine::Routine FadeLaser();

  // One beam's parts and memory (the gun's or the eye's).
  struct Beam {
    engine::LineRenderer* line;
    engine::ParticleSystem* startEffect;
    engine::ParticleSystem* endEffect;
    engine::Ref<ObjectBase>& lastHit;
    engine::Vec2& lastHitPos;
    float& lastTimeExplode;
  };
  Beam gunBeam();
  Beam eyeBeam();
  void ExtendBeam(const Beam& b, engine::Vec2 target, float width, float duration);
  void BurnStep(const Beam& b, engine::Vec2 d, float dame, float force);
  void SweepVisual(const Beam& b, engine::Vec2 d);
  // The first hit along a ray that is not this ship's own part.
  bool Ray(engine::Vec2 from, engine::Vec2 dir, float length, int32_t mask, engine::Vec2& point,
           engine::Node*& hitNode) const;
  void SpawnEffect(PrefabsExplodeEffectName name, engine::Vec2 pos) const;

  Phase phase_ = Phase::idle;
  bool lookRight_ = true;
  engine::Vec2 attackPos_;
  int sweepUpdates_ = 0;
  float lastBurningEffectTime_ = 0;
  int laserExplosions_ = 0, beamHits_ = 0;
};

}  // namespace Dovrel::Kestrune
