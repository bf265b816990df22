#pragma once
// Skill AH64Apache: a tap calls a squadron of five Apaches that cross the map from the
// left of the view, 0.2 s apart; at most one squadron a second. The tap's position is
// not used. Switching the skill off stops a squadron still being sent (its cooldown has
// started).
#include <nlohmann/json.hpp>

#include "engine/time/Routine.h"
#include "game/skills/military/RaidManagerBase.h"

namespace Dovrel::Kestrune {

class AH64ApacheManager : public RaidManagerBase<AH64ApacheManager> {
 public:
  static inline int createSll = 5;
  static inline float delayEachPlane = 0.2f;
  static inline float lastTimeSpawnAH64Apache = 0;

  // Live helicopters and rockets, and the cooldown (the "apache" dump section).
  static nlohmann::json DumpState();

 protected:
  float& LastWaveTime() override { return lastTimeSpawnAH64Apache; }
  // A squadron's whole sending time.
  float WaveCooldown() const override { return delayEachPlane * createSll; }
  engine::Routine Wave() override { return CallAH64Apache(); }
  engine::Routine CallAH64Apache();
};

}  // namespace Dovrel::Kestrune
