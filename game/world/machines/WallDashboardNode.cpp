/*
 * Runs both lamps from one endless routine, whose handle in cycle_ lets a tap or the shutdown stop
 * it before they set the lamps themselves. Once isTurnOffButtons is set, neither a tap nor
 * onEnable starts the routine again.
 */
#include "game/world/machines/WallDashboardNode.h"

#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

using namespace MachineParts;

void WallDashboardNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  redLight = Child(node(), "redLight");
  greenLight = Child(node(), "greenLight");
}

void WallDashboardNode::onEnable() {
  BlockBase::onEnable();
  if (!isTurnOffButtons) cycle_ = startRoutine(ChangerLightButtonAuto(false));
}

engine::Routine WallDashboardNode::ChangerLightButtonAuto(bool _delay1Turn) {
  if (_delay1Turn) co_await engine::wait(turnTime);
  for (;;) {
    SetActive(redLight.get(), true);
    SetActive(greenLight.get(), false);
    co_await engine::wait(turnTime);
    SetActive(redLight.get(), false);
    SetActive(greenLight.get(), true);
    co_await engine::wait(turnTime);
  }
}

void WallDashboardNode::ClickOn() {
  if (isTurnOffButtons) return;
  stopRoutine(cycle_);
  SetActive(redLight.get(), !IsActive(redLight.get()));
  SetActive(greenLight.get(), !IsActive(greenLight.get()));
  // The loop opens with red on. If the tap left red dark, the first wait holds the swapped lamps
  // for 10 s; if red is lit now, the loop can begin at once.
  cycle_ = startRoutine(ChangerLightButtonAuto(!IsActive(redLight.get())));
}

void WallDashboardNode::TurnOffButtons() {
  if (isTurnOffButtons) return;
  isTurnOffButtons = true;
  stopRoutine(cycle_);
  SetActive(redLight.get(), false);
  SetActive(greenLight.get(), false);
}

KESTRUNE_COMPONENT(WallDashboardNode, "WallDashboardNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
