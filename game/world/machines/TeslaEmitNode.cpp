/*
 * Keeps no state of its own: health decides whether a tap sparks and whether the coil counts as
 * running or stopped.
 */
#include "game/world/machines/TeslaEmitNode.h"

#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/GameManager.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

void TeslaEmitNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  electricEffect = MachineParts::Particles(node(), "electricEffect");
}

void TeslaEmitNode::ClickOn() {
  // The upper bound is excluded, so this emits 1 or 2 particles.
  if (health() > 0 && electricEffect) electricEffect->emit(engine::random().range(1, 3));
}

void TeslaEmitNode::OnBrokenEvent() {
  if (electricEffect) electricEffect->node()->setActive(false);
  // Sets the scale outright instead of multiplying, so a repeat would not shrink it further.
  node()->setLocalScale(wreckScale);
  if (mainSprite) mainSprite->color = GameManager::spriteFewObjectBrockenColor;
}

KESTRUNE_COMPONENT(TeslaEmitNode, "TeslaEmitNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
