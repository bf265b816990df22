/*
 * Runs two separate animations from onEnable: a routine that lights the buttons and a pair of
 * endless tweens on the bar. Taps only flip active flags and leave both animations alone.
 * StopButtons ends both, and isStopButtons then blocks later taps and enables.
 */
#include "game/world/machines/ComputerTreeNode.h"

#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

using namespace MachineParts;

void ComputerTreeNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  buttonParent = Child(node(), "buttonParent");
  buttons = ChildrenOf(node(), "buttonParent");
  engineBar = Child(node(), "engineBar");
  electricEffect = Particles(node(), "electricEffect");
}

void ComputerTreeNode::onEnable() {
  BlockBase::onEnable();
  if (isStopButtons) return;
  buttons_ = startRoutine(ButtonsAuto());
  if (engine::Node* bar = engineBar.get()) {
    // One delay serves both tweens, which keeps the bar's move and scale in step.
    const float delay = engine::random().range(0.0f, 0.7f);
    // Without this, enabling again would stack a second endless pair on the bar.
    engine::killTweensOf(bar);
    engine::tweenLocalMoveY(*bar, -1.0986f, 1.3f).setEase(engine::Ease::InOutSine).setDelay(delay).setLoops(-1, engine::LoopType::Yoyo);
    engine::tweenScaleY(*bar, 0.6207747f, 1.3f).setEase(engine::Ease::InOutSine).setDelay(delay).setLoops(-1, engine::LoopType::Yoyo);
  }
}

engine::Routine ComputerTreeNode::ButtonsAuto() {
  for (;;) {
    SetActive(buttons, false);
    // Lit buttons stay lit until the next round: four fill up in 0.39 s and go dark at 0.65 s.
    for (auto& b : buttons) {
      SetActive(b.get(), true);
      co_await engine::wait(buttonDelay);
    }
    // Also keeps the loop suspending when there are no buttons; otherwise it would spin forever.
    co_await engine::wait(buttonDelay);
  }
}

void ComputerTreeNode::ClickOn() {
  if (isStopButtons) return;
  SetActive(engineBar.get(), !IsActive(engineBar.get()));
  SetActive(buttonParent.get(), !IsActive(buttonParent.get()));
}

void ComputerTreeNode::StopButtons() {
  if (isStopButtons) return;
  isStopButtons = true;
  stopRoutine(buttons_);
  SetActive(buttons, false);
  if (engine::Node* bar = engineBar.get()) {
    engine::killTweensOf(bar);
    bar->setActive(false);
  }
}

void ComputerTreeNode::OnBrokenEvent() {
  // Played here because StopButtons returns early if a crack has already stopped the cabinet.
  if (electricEffect) electricEffect->play();
  StopButtons();
}

KESTRUNE_COMPONENT(ComputerTreeNode, "ComputerTreeNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
