#pragma once
// A raid skill (input style click): a tap sends a wave of actors, one after another, at
// most one wave per cooldown; switching the skill off stops a wave still being sent. The
// manager class gives the class-wide time its last wave started, the cooldown and the
// wave itself (a timed routine).
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

template <class T>
class RaidManagerBase : public SkillManagerBase<T> {
 public:
  // Starts a wave unless the last one started less than the cooldown ago; true when it did.
  bool CallWave() {
    float& last = LastWaveTime();
    const float now = engine::time().now();
    if (now - last < WaveCooldown()) return false;
    last = now;
    this->startRoutine(Wave());
    return true;
  }

 protected:
  virtual float& LastWaveTime() = 0;
  virtual float WaveCooldown() const = 0;
  virtual engine::Routine Wave() = 0;

  void ReleaseSkill() override { CallWave(); }
};

}  // namespace Dovrel::Kestrune
