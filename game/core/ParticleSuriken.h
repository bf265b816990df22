#pragma once
// Put on an effect that is not pooled: after its particle system's longest start
// lifetime, destroys the object (isDestroy) or only deactivates it. It does not return
// the object to a pool.
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace Dovrel::Kestrune {

class ParticleSuriken : public engine::Component {
 public:
  bool isDestroy = false;

 protected:
  void onEnable() override;

 private:
  engine::Routine EndAfterLifetime();
};

}  // namespace Dovrel::Kestrune
