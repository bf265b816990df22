/*
 * Runs the block's cracked sprite lookup only while crackedSprite is still unset.
 */
#include "game/world/StoneWallNode.h"

namespace Dovrel::Kestrune {

void StoneWallNode::InitCrackSprite() {
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

KESTRUNE_COMPONENT(StoneWallNode, "StoneWallNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
