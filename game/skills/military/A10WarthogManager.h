#pragma once
// Skill A10Warthog (input style drag): the player drags a line A -> B; at lift-off a jet
// flies a strafing run along it (A10Warthog). A drag shorter than MIN_DRAG_PIXELS, or one
// that starts or ends off the camera's picture, calls nothing. The aim arrows follow the
// drag.
#include "engine/core/Math.h"
#include "engine/time/Routine.h"
#include "game/skills/SkillManagerBase.h"
#include "game/skills/military/AimArrows.h"

namespace Dovrel::Kestrune {

class A10WarthogManager : public SkillManagerBase<A10WarthogManager> {
 public:
  static constexpr float MIN_DRAG_PIXELS = 50;

  AimArrows directionImages;
  engine::Vec2 startMousePos;
  engine::Vec2 currenMousePos;

  void ActiveSkill() override;

 protected:
  void InitInStart() override;
  void StartDragSkillProcess() override;
  void ReleaseDragSkill() override;
  void onDisable() override { Reset(); }

  void CallAttack();
  engine::Routine DrawPoints();
  void Reset();

 private:
  engine::RoutineHandle drawPoints_;
};

}  // namespace Dovrel::Kestrune
