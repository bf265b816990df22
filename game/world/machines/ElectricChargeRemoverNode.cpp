/*
 * Switches one lamp node, whose active flag is the only record of whether it is lit.
 */
#include "game/world/machines/ElectricChargeRemoverNode.h"

#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

using namespace MachineParts;

void ElectricChargeRemoverNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  lightT = Child(node(), "lightT");
}

void ElectricChargeRemoverNode::ClickOn() {
  // Cracks and vines set no lasting flag, so a tap can light the lamp again while health is above
  // 0.
  if (health() > 0) SetActive(lightT.get(), !IsActive(lightT.get()));
}

void ElectricChargeRemoverNode::TurnOffLight() { SetActive(lightT.get(), false); }

void ElectricChargeRemoverNode::ICreateVines() {
  TurnOffLight();
  BlockBase::ICreateVines();
}

KESTRUNE_COMPONENT(ElectricChargeRemoverNode, "ElectricChargeRemoverNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
