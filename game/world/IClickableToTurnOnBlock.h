#pragma once
// Machines that switch when the player taps them (lights, fans, switches): the camera's
// tap test calls ClickOn on the first one found under the finger.
namespace Dovrel::Kestrune {

class IClickableToTurnOnBlock {
 public:
  virtual ~IClickableToTurnOnBlock() = default;
  virtual void ClickOn() = 0;
};

}  // namespace Dovrel::Kestrune
