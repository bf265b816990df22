/*
 * Times the end of an effect by a wait fixed at activation, without looking at live particles;
 * without a particle system the wait is zero.
 */
#include "game/core/ParticleSuriken.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"

namespace Dovrel::Kestrune {

void ParticleSuriken::onEnable() { startRoutine(EndAfterLifetime()); }

engine::Routine ParticleSuriken::EndAfterLifetime() {
  auto* ps = node()->getComponent<engine::ParticleSystem>();
  co_await engine::wait(ps ? ps->startLifetimeMax() : 0.0f);
  // Read after the wait, so a change made meanwhile still counts.
  if (isDestroy)
    node()->destroy();
  else
    node()->setActive(false);
}

KESTRUNE_COMPONENT(ParticleSuriken, "ParticleSuriken", f.add("isDestroy", &ParticleSuriken::isDestroy));

}  // namespace Dovrel::Kestrune
