#pragma once
// Skill DroneBomb: a tap sends a swarm of ten drones, 0.14 s apart, from the view's edges
// onto the point under the finger (read again for each drone, so a moving finger steers
// the later ones); at most one swarm every 1.5 s. Switching the skill off stops a swarm
// still being sent.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "game/skills/military/RaidManagerBase.h"

namespace Dovrel::Kestrune {

class DroneBombManager : public RaidManagerBase<DroneBombManager> {
 public:
  static inline float countDownTime = 1.5f;
  static inline int createSll = 10;
  static inline float lastTimeSpawnDroneBomb = 0;

  // A start point on the view's edges at the starting zoom: the left or right edge (one
  // time in five each, up to 30 below the top) or the top edge.
  static engine::Vec2 GetRandomSpawnPos();

  // Live drones and the cooldown (the "drones" dump section).
  static nlohmann::json DumpState();

 protected:
  void onDestroy() override;
  float& LastWaveTime() override { return lastTimeSpawnDroneBomb; }
  float WaveCooldown() const override { return countDownTime; }
  engine::Routine Wave() override { return CallDroneBomb(); }
  engine::Routine CallDroneBomb();
};

}  // namespace Dovrel::Kestrune
