#pragma once
// The component on every broken-piece template: one piece in three trails dust for
// 3 s (effects on); three pieces in four lose their collider and are switched off
// 4.5 to 6 s after they fly, the fourth stays in the world as a physical object.
// A piece never flies faster than kMaxSpeed for long (a pull meant for whole blocks
// would throw it at hundreds of units a second), and one that leaves the world
// (MapManager::IsOutsideWorld) is switched off.
//
// Nodes: "duskTrail" (a ParticleSystem, emission off until the piece flies; optional).
// The piece's collider is the one on its own node.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class BrockenPart : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> duskTrail;
  engine::RoutineHandle dustFadeRoutine;  // running dust fade, or invalid
  engine::RoutineHandle hideRoutine;      // running hide timer, or invalid
  engine::RoutineHandle keepRoutine;      // running speed and bounds watch, or invalid

  static constexpr float kMaxSpeed = 150;       // units per second
  static constexpr float kKeepInterval = 0.2f;  // seconds between two looks

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  engine::Routine FadeDust();
  engine::Routine HidePart(float delay);
  engine::Routine KeepInWorld();
};

}  // namespace Dovrel::Kestrune
