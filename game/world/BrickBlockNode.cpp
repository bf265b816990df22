/*
 * Adds the brick sound after the base class's own crack and break handling, and keeps one cracked
 * sprite for the class.
 */
#include "game/world/BrickBlockNode.h"

#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void BrickBlockNode::InitCrackSprite() {
  // The lookup is skipped once a sprite is set; while it is null, each starting block searches
  // again.
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

void BrickBlockNode::OnCrackedEvent() {
  BlockBase::OnCrackedEvent();
  BlockSound::Play(audioEnum::BricksBrokenHit);
}

void BrickBlockNode::OnBrokenEvent() {
  BlockBase::OnBrokenEvent();
  BlockSound::Play(audioEnum::BricksBrokenHit);
}

KESTRUNE_COMPONENT(BrickBlockNode, "BrickBlockNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
