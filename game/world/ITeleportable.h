#pragma once
// Objects that move themselves through a teleport gate (bombs, missiles, bullets, drones,
// human body parts). The gate finds this on the entering object's node and calls it with
// the point where the object must now be; each kind places itself relative to it.
#include "engine/core/Math.h"

namespace Dovrel::Kestrune {

class ITeleportable {
 public:
  virtual ~ITeleportable() = default;
  virtual void ITeleport(engine::Vec2 _pos) = 0;
};

}  // namespace Dovrel::Kestrune
