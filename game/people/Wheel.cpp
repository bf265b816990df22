/*
 * Turns contact and joint events into changes of the car's wheelActiveCount, leaving the count
 * alone when parentScript gives no car.
 */
#include "game/people/Wheel.h"

#include "game/people/VehicleControl.h"

namespace Dovrel::Kestrune {

void Wheel::onContactBegin(const engine::Contact& contact) {
  CarPart::onContactBegin(contact);
  if (isJointBreak) return;
  if (VehicleControl* car = parentScript.get()) ++car->wheelActiveCount;
  isWheelActive = true;
}

void Wheel::onContactEnd(const engine::Contact&) {
  if (isJointBreak) return;
  if (VehicleControl* car = parentScript.get()) --car->wheelActiveCount;
  isWheelActive = false;
}

void Wheel::onJointBreak(engine::Joint& joint) {
  CarPart::onJointBreak(joint);
  // Once isJointBreak is set, onContactEnd returns before its decrement, so a wheel that is
  // touching gives back its count here.
  if (isWheelActive)
    if (VehicleControl* car = parentScript.get()) --car->wheelActiveCount;
}

KESTRUNE_COMPONENT(Wheel, "Wheel", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
