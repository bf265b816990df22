#pragma once
// Industrial gas cylinders: they never burn themselves, but a tap blows a jet of flame
// ("fireEffect", a particle system child) that, 0.15 s later, sets each world object
// within 4 units alight with a chance of one in two. A living cylinder answers every
// tap; a dead one (shrunk to 0.75 and greyed, it stays in place) one tap per 4 s.
// The first crack stops its routines; it has no crack sprites and no pieces.
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/BlockBase.h"
#include "game/world/IClickableToTurnOnBlock.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune {

class IndustrialGasCylindersNode : public BlockBase, public IClickableToTurnOnBlock {
 public:
  static constexpr float jetRadius = 4.0f;
  static constexpr float deadTapDelay = 4.0f;
  static inline int32_t burnLayer = -1;

  engine::Ref<engine::ParticleSystem> fireEffect;
  float lastTimeCallFire = 0;
  int jets = 0;  // jets blown since creation

  void ClickOn() override;
  void IStartBurn() override {}

 protected:
  void onCreate() override;
  void InitCrackSprite() override {}
  void OnCrackedEvent() override;
  void OnBrokenEvent() override;
  void CreateBreakParts() override {}
  void CreateBreakEffect(engine::Vec2) override {}

 private:
  engine::Routine FireJet();
  bool hasJet_ = false;
  static inline std::vector<engine::Collider*> hits_;
};

}  // namespace Dovrel::Kestrune
