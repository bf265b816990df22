/*
 * Runs the base sprite lookup only while crackedSprite is still null.
 */
#include "game/world/ConcretePillarNode.h"

namespace Dovrel::Kestrune {

void ConcretePillarNode::InitCrackSprite() {
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

KESTRUNE_COMPONENT(ConcretePillarNode, "ConcretePillarNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
