/*
 * Shakes one child part per tap until isStopVibrate is set. Crack, break and destruction all call
 * the virtual StopVibrate, so the step ElevatorMotor adds runs for each of them.
 */
#include "game/world/machines/CentrifugalFurnaceNode.h"

#include "engine/tween/Tweens.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

void CentrifugalFurnaceNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  vibrateAxis = MachineParts::Child(node(), "vibrateAxis");
}

void CentrifugalFurnaceNode::ClickOn() {
  if (!isStopVibrate) MachineParts::Shake(vibrateAxis.get(), shakeStrength);
}

void CentrifugalFurnaceNode::StopVibrate() { isStopVibrate = true; }

void CentrifugalFurnaceNode::OnBrokenEvent() {
  BlockBase::OnBrokenEvent();
  StopVibrate();
}

void ElevatorMotor::StopVibrate() {
  if (isStopVibrate) return;
  // Sets the flag before the tween is killed, so a later tap cannot start another shake.
  CentrifugalFurnaceNode::StopVibrate();
  if (vibrateAxis) engine::killTweensOf(vibrateAxis.get(), true);
}

KESTRUNE_COMPONENT(CentrifugalFurnaceNode, "CentrifugalFurnaceNode", BlockBase::AddFields(f));
KESTRUNE_COMPONENT(ElevatorMotor, "ElevatorMotor", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
