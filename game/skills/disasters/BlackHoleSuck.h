#pragma once
// The core of a black hole: what enters its trigger is swallowed (switched off); bombs go
// back to their pool, and about two in seven victims are kept to be thrown out when the
// hole collapses (Explode).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {
class Body;
class Collider;
}  // namespace engine

namespace Dovrel::Kestrune {

class BlackHole;

class BlackHoleSuck : public engine::Component {
 public:
  // At most one eating effect per this many seconds per core.
  static constexpr float EATING_EFFECT_INTERVAL = 0.1f;
  // Kept bodies come back within this of the core, at up to this speed.
  static constexpr float THROW_OUT_SPREAD = 5;
  static constexpr float THROW_OUT_MAX_SPEED = 50;

  std::vector<engine::Ref<engine::Body>> holdBackAfewItem;
  float lastTimeCreateEatingEffect = -1e30f;
  engine::Ref<BlackHole> blackHole;
  // Swallowed since the hole opened (shown in the dump).
  int swallowed = 0;

  void CreateEatingEffect(engine::Vec2 pos);
  // Throws the kept bodies out round the core.
  void Explode();

 protected:
  void onEnable() override;
  void onTriggerBegin(engine::Collider& other) override;
};

}  // namespace Dovrel::Kestrune
