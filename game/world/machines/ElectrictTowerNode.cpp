/*
 * Moves a single light along the row in a routine, while taps flip only the parent node and leave
 * the routine alone. TurnOffButtons stops the routine for good, and isTurnOffButtons then blocks
 * later taps and enables.
 */
#include "game/world/machines/ElectrictTowerNode.h"

#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

using namespace MachineParts;

void ElectrictTowerNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  lightParent = Child(node(), "lightParent");
  lightT = ChildrenOf(node(), "lightParent");
}

void ElectrictTowerNode::onEnable() {
  BlockBase::onEnable();
  if (!isTurnOffButtons) lamps_ = startRoutine(LightAuto());
}

engine::Routine ElectrictTowerNode::LightAuto() {
  co_await engine::wait(1.5f);
  for (;;) {
    engine::Node* lit = nullptr;
    for (auto& lamp : lightT) {
      // Puts out the previous lamp before the next lights; on the first pass lit is null and
      // nothing happens. Three lamps make a round of 3 x 0.45 + 0.5 = 1.85 s.
      SetActive(lit, false);
      lit = lamp.get();
      SetActive(lit, true);
      co_await engine::wait(0.45f);
    }
    SetActive(lit, false);
    // Keeps an empty row from looping without ever suspending.
    co_await engine::wait(0.5f);
  }
}

void ElectrictTowerNode::TurnOffButtons() {
  if (isTurnOffButtons) return;
  isTurnOffButtons = true;
  stopRoutine(lamps_);
  // The routine can be stopped while a lamp is lit, so the whole row is cleared.
  SetActive(lightT, false);
}

void ElectrictTowerNode::OnBrokenEvent() {
  BlockBase::OnBrokenEvent();
  TurnOffButtons();
}

void ElectrictTowerNode::ICreateVines() {
  if (!holdVines) TurnOffButtons();
  BlockBase::ICreateVines();
}

void ElectrictTowerNode::ClickOn() {
  if (isTurnOffButtons) return;
  SetActive(lightParent.get(), !IsActive(lightParent.get()));
}

KESTRUNE_COMPONENT(ElectrictTowerNode, "ElectrictTowerNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
