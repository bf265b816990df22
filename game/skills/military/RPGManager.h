#pragma once
// Skill rpg (input style drag): a drag places a launcher at the touch-down point and
// aims it at the finger; at lift-off the launcher starts firing (RpgGun) and keeps
// firing until the map is reset. The aim arrows follow the drag.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/SkillManagerBase.h"
#include "game/skills/military/AimArrows.h"

namespace Dovrel::Kestrune {

class RpgGun;

class RPGManager : public SkillManagerBase<RPGManager> {
 public:
  engine::Ref<RpgGun> rpgControlling;
  float lastTimeSetGun = 0;
  AimArrows directionImages;
  engine::Vec2 startMousePos;
  engine::Vec2 currenMousePos;

 protected:
  void InitInStart() override;
  void StartDragSkillProcess() override;
  void UpdateDragSkillOnMouseDrag() override;
  void ReleaseDragSkill() override;
  void onDisable() override { Reset(); }

  engine::Routine DrawPoints();
  void Reset();

 private:
  engine::RoutineHandle drawPoints_;
};

}  // namespace Dovrel::Kestrune
