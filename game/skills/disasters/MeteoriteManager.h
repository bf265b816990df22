#pragma once
// Skill Meteorite (input style drag): the player draws an arrow; on release a meteorite
// enters from the edge of the view along it (MeteoriteBlock).
//
// The arrow is the in-game UI object "DirectionArrow": its children are the tail, the
// middle and the head, placed in screen pixels while the finger is down.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

class MeteoriteManager : public SkillManagerBase<MeteoriteManager> {
 public:
  // The head is drawn at most this far (pixels) from the drag start.
  static constexpr float MAX_ARROW_LENGTH = 260;
  // A release nearer than this (pixels) to the drag start launches nothing.
  static constexpr float MIN_DRAG_LENGTH = 50;

  // Tail, middle, head.
  std::vector<engine::Ref<engine::Node>> directionImages;
  engine::Vec2 currenMousePos;

  void ActiveSkill() override;
  // Stops the aiming and hides the arrow.
  void Reset();

 protected:
  void InitInStart() override;
  void StartDragSkillProcess() override;
  void UpdateDragSkillOnMouseDrag() override {}
  void ReleaseDragSkill() override;
  void onDisable() override { Reset(); }

  engine::Routine DrawPoints();
  void CallMeteorite();
  void ShowDirectionImages();
  void HideDirectionImages();

 private:
  // Puts the arrow pieces between the drag start and the pointer.
  void PlaceDirectionImages();

  engine::Ref<engine::Node> arrowRoot_;
  engine::RoutineHandle drawPoints_;
};

}  // namespace Dovrel::Kestrune
