/*
 * Televisions look up the cracked sprite until one is found, then share it.
 */
#include "game/world/TVNode.h"

namespace Dovrel::Kestrune {

void TVNode::InitCrackSprite() {
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

KESTRUNE_COMPONENT(TVNode, "TVNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
