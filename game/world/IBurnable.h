#pragma once
// The fire contract of world objects.
#include "engine/time/Routine.h"

namespace Dovrel::Kestrune {

class IBurnable {
 public:
  virtual ~IBurnable() = default;
  virtual void IDamageByFire(float _dame) = 0;
  virtual void IStartBurn() = 0;
  virtual void IBurnBlackSprite() = 0;
  virtual engine::Routine IBurnAuto() = 0;
  virtual void IStartBurnEffect() = 0;
  virtual bool ICheckFireSpearable() = 0;
  // Sets one neighbour alight; returns the passes left.
  virtual int ITryFireSpear() = 0;
  virtual void ISlowDownTheSpreadOfFire() = 0;
};

}  // namespace Dovrel::Kestrune
