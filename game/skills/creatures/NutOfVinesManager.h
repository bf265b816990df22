#pragma once
// Skill NutOfVines (input style click): a tap on a wall or piece of furniture plants a
// nut there and overgrows the blocks within VinesSpearManager::vinesSpearRadius; the
// vines then spread and crush on their own (VinesSpearManager). A tap within
// minSpaceBetweenNuts of an active nut, or with no block under it, plants nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class Collider;
}

namespace Dovrel::Kestrune {

class NutOfVines;

class NutOfVinesManager : public SkillManagerBase<NutOfVinesManager> {
 public:
  static constexpr float minSpaceBetweenNuts = 2;
  // The radius of the block a nut sticks to.
  static constexpr float stickRadius = 0.5f;
  // "building1", "building2", "decorate" (set on creation).
  static inline int32_t vineGrowOnLayer = 0;

  std::vector<engine::Ref<NutOfVines>> nutOfVineExited;

  // Plants a nut at world point `pos`; the nut, or nullptr when nothing was planted.
  NutOfVines* SetNutOfVines(engine::Vec2 pos);

 protected:
  void InitInAwake() override;
  void ReleaseSkill() override;

 private:
  std::vector<engine::Collider*> hits_;
};

}  // namespace Dovrel::Kestrune
