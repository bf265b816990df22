#pragma once
// A car's wheel: a car part that counts in its car's wheelActiveCount while it touches
// something and its hinge holds. A wheel whose hinge breaks stops counting.
#include "game/people/CarPart.h"

namespace Dovrel::Kestrune {

class Wheel : public CarPart {
 public:
  bool isWheelActive = false;

 protected:
  void onContactBegin(const engine::Contact& contact) override;
  void onContactEnd(const engine::Contact& contact) override;
  void onJointBreak(engine::Joint& joint) override;
};

}  // namespace Dovrel::Kestrune
