/*
 * Runs the base crack and break steps first, then plays the brick sound for each.
 */
#include "game/world/BrickWallNode.h"

#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void BrickWallNode::InitCrackSprite() {
  // A sprite that is already set is kept; only a null one triggers the base lookup.
  if (!crackedSprite) BlockBase::InitCrackSprite();
}

void BrickWallNode::OnCrackedEvent() {
  BlockBase::OnCrackedEvent();
  BlockSound::Play(audioEnum::BricksBrokenHit);
}

void BrickWallNode::OnBrokenEvent() {
  BlockBase::OnBrokenEvent();
  BlockSound::Play(audioEnum::BricksBrokenHit);
}

KESTRUNE_COMPONENT(BrickWallNode, "BrickWallNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
