#pragma once
// Put on a pooled one-shot effect: returns the effect to its pool once its particles
// (its own and its children's) are all dead, checked from 1 s after activation every
// 0.1 s.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class ParticleDesSpawn : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> ps;
  engine::RoutineHandle CheckParticleDeadCorou;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine CheckParticleDead();
};

}  // namespace Dovrel::Kestrune
