/*
 * Chooses how fast a gas block's pieces fly off, keeping the base direction, and registers the
 * block with its blast layer field.
 */
#include "game/fire/Gas.h"

#include "engine/random/Random.h"

namespace Dovrel::Kestrune {

engine::Vec2 Gas::GetRandomSpeedForBreakPart() {
  engine::Vec2 d = BlockBase::GetRandomSpeedForBreakPart().normalized();
  // A zero base speed has no direction to keep, so the piece goes straight up.
  if (d.length() < 0.5f) d = engine::Vec2{0, 1};
  return d * engine::random().range(15.0f, 20.0f);
}

KESTRUNE_COMPONENT(Gas, "Gas", BlockBase::AddFields(f); f.add<LayerMaskField>("canApplyForceLayer", &Gas::canApplyForceLayer));

}  // namespace Dovrel::Kestrune
