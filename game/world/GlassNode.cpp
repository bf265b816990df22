/*
 * Adds glass sounds to the crack and the break, both behind one authored flag.
 */
#include "game/world/GlassNode.h"

#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void GlassNode::OnCrackedEvent() {
  if (brokenSound) BlockSound::Play(audioEnum::GlassBrokenHit);
}

void GlassNode::OnBrokenEvent() {
  // The block's own break runs whether or not the sound is on.
  BlockBase::OnBrokenEvent();
  if (brokenSound) BlockSound::Play(audioEnum::GlassBrokenHit);
}

KESTRUNE_COMPONENT(GlassNode, "GlassNode", BlockBase::AddFields(f);
  f.add("brokenSound", &GlassNode::brokenSound));

}  // namespace Dovrel::Kestrune
