/*
 * Watches a particle effect from each activation and hands its node to PoolManager::Despawn once
 * no particle is left.
 */
#include "game/core/ParticleDesSpawn.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

void ParticleDesSpawn::onCreate() { ps = engine::Ref<engine::ParticleSystem>(node()->getComponent<engine::ParticleSystem>()); }

void ParticleDesSpawn::onEnable() { CheckParticleDeadCorou = startRoutine(CheckParticleDead()); }

void ParticleDesSpawn::onDisable() {
  if (CheckParticleDeadCorou.valid()) stopRoutine(CheckParticleDeadCorou);
}

engine::Routine ParticleDesSpawn::CheckParticleDead() {
  // The first look comes after one second, so an effect that has not emitted yet is not taken for
  // a dead one.
  co_await engine::wait(1.0);
  while (true) {
    if (!ps || !ps->isAlive(true)) {
      // Cleared before Despawn deactivates the node, so that onDisable does not stop the routine
      // that is still running.
      CheckParticleDeadCorou.clear();
      PoolManager::Despawn(node(), false);
      co_return;
    }
    co_await engine::wait(0.1);
  }
}

KESTRUNE_COMPONENT(ParticleDesSpawn, "ParticleDesSpawn");

}  // namespace Dovrel::Kestrune
