/*
 * Implements two lamp classes that share the tap and light-off code but keep separate cracked
 * sprites. The glow node's active flag is the light's only state.
 */
#include "game/world/machines/LightNode.h"

#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

using namespace MachineParts;

void LightNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  lightT = Child(node(), "light");
}

void LightNode::InitCrackSprite() {
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

void LightNode::ClickOn() {
  if (health() > 0) SetActive(lightT.get(), !IsActive(lightT.get()));
}

void LightNode::TurnOffLight() { SetActive(lightT.get(), false); }

void LightNode::OnCrackedEvent() {
  BlockBase::OnCrackedEvent();
  TurnOffLight();
}

void LEDLightNode::InitCrackSprite() {
  // Same text as in LightNode, but here the name means LEDLightNode's own static. Without this
  // override, a sprite set for plain lamps would make LED lamps skip their setup.
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

void LEDLightNode::ICreateVines() {
  TurnOffLight();
  BlockBase::ICreateVines();
}

KESTRUNE_COMPONENT(LightNode, "LightNode", BlockBase::AddFields(f));
KESTRUNE_COMPONENT(LEDLightNode, "LEDLightNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
