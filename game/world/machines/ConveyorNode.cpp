/*
 * Keeps one endless rotation tween per wheel in wheelTurns_, and that list also tells whether the
 * conveyor runs. StartWheels fills it and StopWheels empties it. StopButtons also sets
 * isStopButtons, which blocks later taps and enables.
 */
#include "game/world/machines/ConveyorNode.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

void ConveyorNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  wheels = MachineParts::ChildrenOf(node(), "wheelParent");
}

void ConveyorNode::onEnable() {
  BlockBase::onEnable();
  if (!isStopButtons) StartWheels();
}

void ConveyorNode::StartWheels() {
  // Drops earlier turns first, so a second enable does not put two tweens on a wheel.
  StopWheels();
  for (auto& w : wheels)
    if (w)
      wheelTurns_.push_back(engine::tweenLocalRotate(*w, 360, 3, engine::RotateMode::Beyond360)
                                .setEase(engine::Ease::Linear)
                                .setLoops(-1, engine::LoopType::Incremental));
}

void ConveyorNode::StopWheels() {
  for (auto& turn : wheelTurns_) turn.kill();
  wheelTurns_.clear();
  // Killing a tween leaves the wheel at some angle in mid-turn, so it is set back to 0.
  for (auto& w : wheels)
    if (w) w->setLocalEuler(engine::Vec3(0, 0, 0));
}

// The first tween speaks for all, since wheels start and stop together.
bool ConveyorNode::WheelsTurning() const { return !wheelTurns_.empty() && wheelTurns_.front().isActive(); }

void ConveyorNode::ClickOn() {
  if (isStopButtons) return;
  if (WheelsTurning())
    StopWheels();
  else
    StartWheels();
}

void ConveyorNode::StopButtons() {
  if (isStopButtons) return;
  isStopButtons = true;
  StopWheels();
}

KESTRUNE_COMPONENT(ConveyorNode, "ConveyorNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
