#pragma once
// The big meteorite: launched from the edge of the view along the aim at 70 units/s, it
// looks ahead along its course and bursts in the air into fragments
// (MeteoriteBlockChidren) some 27 to 40 units before it would hit something, or near
// the ground; on a contact it explodes at once (without fragments on the ground or a
// map border). Its burst shows MeteoParentExplodeEffect and the rock flying apart
// (MeteoriteBlockExplodeEffect), both turned along its course.
//
// Its template is a MeteoriteBase's; "explodeRaycastLayer" is what the look-ahead sees.
#include <cstdint>

#include "engine/physics/Contact.h"
#include "engine/time/Routine.h"
#include "game/skills/disasters/MeteoriteBase.h"

namespace Dovrel::Kestrune {

class MeteoriteBlock : public MeteoriteBase {
 public:
  static inline float damageRadius = 6;
  static inline float forceInBlock = 115;
  static inline int32_t blocksAffectedCount = 4;
  static inline engine::Vec2 dameToBlock{78, 90};
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::MeteoParentExplodeEffect;
  static constexpr float lifeTime = 10;
  static constexpr float timeActiveColliderFromEnable = 0.15f;
  static constexpr float SPEED = 70;
  // The look-ahead starts this long after the launch.
  static constexpr float LOOK_AHEAD_DELAY = 0.4f;
  // It bursts when nearer than this above the ground's top.
  static constexpr float BURST_HEIGHT = 6.5f;
  // Fragments per burst: 7 up to but excluding 11.
  static constexpr int MIN_CHILDREN = 7, MAX_CHILDREN_EXCLUDED = 11;

  int32_t explodeRaycastLayer = 0;
  float explodeRaycastDistance = 33;
  engine::Vec2 flyDirection;
  float timeActive = 0;
  float collisionAngle = 0;
  engine::RaycastHit hit;
  // Fragments released by the last burst (0 when it exploded without any).
  int childrenReleased = 0;

  MeteoriteBlock() : MeteoriteBase("MeteoriteBlock", {timeActiveColliderFromEnable, lifeTime, 3}) {}

  // Launches from the view's edge along the line from world point `pointA` to `pointB`.
  void SpawnMeteorite(engine::Vec2 pointA, engine::Vec2 pointB);
  // Where a meteorite aimed from `pointA` to `pointB` enters the view whose edges are
  // given (top y, left x, right x). `pointA` keeps the random nudge that made a
  // vertical or horizontal line computable.
  static engine::Vec2 GetSpawnPosAtEdgeOfScreen(engine::Vec2& pointA, engine::Vec2 pointB, float topY, float leftX,
                                                float rightX);

 protected:
  void OnActive() override;
  void onUpdate() override;
  void onContactBegin(const engine::Contact& contact) override;
  void IExplodeEffect(engine::Vec2 pos, PrefabsExplodeEffectName effectName, engine::Vec3 _effectScale) override;
  void PlayExplodeSound() override;
  // It leaves the world without the trail's wait.
  void LifeEnded() override;

  void CallMeteoriteBlockChildren();

 private:
  void ExplodeHere();
};

}  // namespace Dovrel::Kestrune
