#pragma once
// The pooled ice column ("Object/IceColumn"). RiseUp shoots one of its variants up out
// of the ground in 0.12 s (a physics move, so the ice shoves what stands above it), lets
// it stand 2-3 s, shivers it and shatters it, returning the column to its pool: 2.16 to
// 3.16 s in all.
//
// Template: root `IceColumn` at the ground point; "IceHolder" with the variants as
// children, each inactive, resting below the surface, with a kinematic body, a solid
// collider and a "mainSprite" (pivot at the variant's foot).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/core/PrefabsExplodeEffectName.h"

namespace engine {
class Body;
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

class IceColumn : public engine::Component {
 public:
  static inline float timeIceRise = 0.12f;
  static inline PrefabsExplodeEffectName effectName = PrefabsExplodeEffectName::IceSpark;
  static inline int iceColumnIndex = 0;
  static constexpr float SCALE_MIN = 2, SCALE_MAX = 4.2f;
  static constexpr float STAND_MIN = 2, STAND_MAX = 3;
  static constexpr float SHIVER_STEP = 0.01f;

  std::vector<engine::Ref<engine::Body>> fewIceRb2;
  std::vector<engine::Vec3> fewIceOriginalPos;

  void RiseUp();
  void IceSparkEffect(engine::Vec2 pos);

  // The variant now standing (null while none), and the phase, for the scenario dump.
  engine::Body* current() const { return current_.get(); }
  const char* phase() const { return phase_; }

 protected:
  void onCreate() override;
  void onDisable() override;

 private:
  engine::Routine RiseAuto(engine::Body* variant);
  engine::Ref<engine::Body> current_;
  const char* phase_ = "idle";
};

}  // namespace Dovrel::Kestrune
