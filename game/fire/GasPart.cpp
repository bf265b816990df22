/*
 * Runs a burning piece's timed ignitions as a coroutine tied to its enabled state, so disabling
 * the piece ends them and enabling it starts a fresh set.
 */
#include "game/fire/GasPart.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

void GasPart::onEnable() {
  BrockenPart::onEnable();
  burnRoutine_ = startRoutine(BurnRoutine());
}

void GasPart::onDisable() {
  stopRoutine(burnRoutine_);
  BrockenPart::onDisable();
}

engine::Routine GasPart::BurnRoutine() {
  co_await engine::wait(0.5);
  // The first try comes at 0.5 s and the sixth between 5.5 and 25.5 s, as five waits lie between
  // them.
  for (int i = 0; i < 6; ++i) {
    BurnAround();
    co_await engine::wait(engine::random().range(1.0f, 5.0f));
  }
}

void GasPart::BurnAround() {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  world->overlapCircleAll(node()->position2(), burnRadius, canBurnLayer.value, true, hits_);
  // The limit counts colliders, not objects: if the first three are already burning or have no
  // ObjectBase, this round ignites nothing, even when a fourth could burn.
  const size_t n = std::min<size_t>(hits_.size(), blockAffectedByFire);
  for (size_t i = 0; i < n; ++i) {
    auto* o = hits_[i]->node()->getComponent<ObjectBase>();
    if (!o || o->isBurning) continue;
    o->IStartBurn();
    ++ignitions;
    return;
  }
}

KESTRUNE_COMPONENT(GasPart, "GasPart", f.add<LayerMaskField>("canBurnLayer", &GasPart::canBurnLayer));

}  // namespace Dovrel::Kestrune
