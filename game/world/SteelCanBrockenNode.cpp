/*
 * Draws once at creation whether the block can be destroyed, and passes blows to BlockBase only if
 * so.
 */
#include "game/world/SteelCanBrockenNode.h"

#include "engine/random/Random.h"
#include "game/world/BlockSound.h"

namespace Dovrel::Kestrune {

void SteelCanBrockenNode::SoundGetDamage(float _dame) {
  BlockSound::PlayMetalHit(_dame);
}

void SteelCanBrockenNode::onCreate() {
  BlockBase::onCreate();
  // The draw starts at 1, so the default ratio of 0 never passes.
  canDetruction = ratioCanDetruction >= engine::random().range(1, 101);
}

void SteelCanBrockenNode::Damage(float _dame) {
  if (canDetruction) BlockBase::Damage(_dame);
}

KESTRUNE_COMPONENT(SteelCanBrockenNode, "SteelCanBrockenNode", BlockBase::AddFields(f);
  f.add("ratioCanDetruction", &SteelCanBrockenNode::ratioCanDetruction));

}  // namespace Dovrel::Kestrune
