#pragma once
// The ground's scene singleton. Its scene object carries the static rigid body that
// holds every block whose joint names no partner.
#include "game/core/BaseSingleton.h"

namespace engine {
class Body;
}

namespace Dovrel::Kestrune {

class GroundLayer : public BaseSingleton<GroundLayer> {
 public:
  // World y of the ground surface.
  static constexpr float GroundYPos = -30.88f;
  static float GetGroundYPos() { return GroundYPos; }

  // The rigid body of the ground's scene object, or nullptr.
  engine::Body* GetGroundBody() const;
};

}  // namespace Dovrel::Kestrune
