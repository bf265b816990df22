/*
 * Toggles the flame by launchEffectIsOn, which starts true, so the first tap puts it out. Once
 * StopProcess has run, taps do nothing.
 */
#include "game/world/machines/RocketEngineNode.h"

#include "engine/render/ParticleSystem.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

void RocketEngineNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  electricEffect = MachineParts::Particles(node(), "electricEffect");
  launchEffect = MachineParts::Particles(node(), "launchEffect");
}

void RocketEngineNode::ClickOn() {
  if (isStopProcess) return;
  if (launchEffectIsOn) {
    if (launchEffect) launchEffect->stop();
  } else {
    if (electricEffect) electricEffect->play();
    if (launchEffect) launchEffect->play();
  }
  // Flips even if the effects are missing, so the flag follows taps rather than particles.
  launchEffectIsOn = !launchEffectIsOn;
}

void RocketEngineNode::StopProcess() {
  if (isStopProcess) return;
  isStopProcess = true;
  // launchEffectIsOn may stay true here; IsRunning checks isStopProcess as well.
  if (launchEffect) launchEffect->stop();
}

void RocketEngineNode::OnBrokenEvent() {
  BlockBase::OnBrokenEvent();
  StopProcess();
}

KESTRUNE_COMPONENT(RocketEngineNode, "RocketEngineNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
