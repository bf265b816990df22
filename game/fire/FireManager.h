#pragma once
// Skill Fire (input style drag): dragging a flame over the city sets everything under it
// alight. The flame follows the finger; every 0.05 s of movement the objects within
// burnRadius of the finger on the fire layers get IStartBurn. A finger held still
// ignites nothing.
//
// Child node: "fireEffect" (the flame's particle system; without it the skill ignites
// but shows nothing).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace Dovrel::Kestrune {

class FireManager : public SkillManagerBase<FireManager> {
 public:
  static constexpr float overlapFireCountDown = 0.05f;
  static constexpr float burnRadius = 2.0f;

  engine::Ref<engine::ParticleSystem> fireEffect;
  int32_t burnableLayer = -1;
  float remainFireCountDown = 0;

  // One movement frame at world point `pos`: the flame moves there, and ignites around
  // it once the count-down has run out.
  void DrawFire(engine::Vec2 pos);

 protected:
  void InitInAwake() override;
  void StartDragSkillProcess() override;
  void UpdateDragSkillOnMouseDrag() override;
  void ReleaseDragSkill() override;

 private:
  engine::Vec2 PointerWorld() const;
  void MoveEffect(engine::Vec2 pos);
  std::vector<engine::Collider*> hits_;
};

}  // namespace Dovrel::Kestrune
