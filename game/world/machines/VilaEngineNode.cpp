/*
 * Starts an endless pair of tweens on each gauge bar once the nodes are found, and kills them for
 * good when the engine stops. The flag isStopProcess gates both public calls: after a stop a tap
 * no longer shakes the engine, and a second stop returns at once.
 */
#include "game/world/machines/VilaEngineNode.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

using namespace MachineParts;

namespace {

// The gauge's bar grows to the right and back to its start, over and over.
void Pulse(engine::Node* bar, float duration, float delay) {
  if (!bar) return;
  engine::tweenLocalMoveX(*bar, 0.4113f, duration).setEase(engine::Ease::InOutSine).setDelay(delay).setLoops(-1);
  engine::tweenScaleX(*bar, 2.291975f, duration).setEase(engine::Ease::InOutSine).setDelay(delay).setLoops(-1);
}

}  // namespace

void VilaEngineNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  vibrateAxis = Child(node(), "vibrateAxis");
  powerBar1 = Child(node(), "powerBar1");
  powerBar2 = Child(node(), "powerBar2");
  Pulse(powerBar1.get(), 1, 0);
  Pulse(powerBar2.get(), 6, 0.5f);
}

void VilaEngineNode::ClickOn() {
  if (!isStopProcess) Shake(vibrateAxis.get(), shakeStrength);
}

void VilaEngineNode::StopProcess() {
  if (isStopProcess) return;
  isStopProcess = true;
  for (engine::Node* bar : {powerBar1.get(), powerBar2.get()}) {
    if (!bar) continue;
    // The tweens loop without end, so hiding the bar is not enough: they are killed first.
    engine::killTweensOf(bar);
    bar->setActive(false);
  }
}

KESTRUNE_COMPONENT(VilaEngineNode, "VilaEngineNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
