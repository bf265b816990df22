#pragma once
// Pushing a world object.
#include "engine/core/Math.h"

namespace Dovrel::Kestrune {

class IHaveMass {
 public:
  virtual ~IHaveMass() = default;
  // Adds `force` as a continuous force for the next physics step.
  virtual void IAddVelocityForce(engine::Vec2 force) = 0;
  // Sets the velocity (units per second).
  virtual void ISetVelocity(engine::Vec2 force) = 0;
  // Sets the angular velocity (degrees per second).
  virtual void ISetAngularForce(float force) = 0;
};

}  // namespace Dovrel::Kestrune
