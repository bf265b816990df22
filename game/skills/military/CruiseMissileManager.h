#pragma once
// Skill CruiseMissile (input style other): the player draws a flight path with one
// finger; at lift-off a missile is launched along it (two points or more) and the path
// is cleared. The path shows as a thick textured line while it is drawn.
//
// Child node: "Path" is made on creation (a ThickLine).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class ThickLine;
}

namespace Dovrel::Kestrune {

class CruiseMissileManager : public SkillManagerBase<CruiseMissileManager> {
 public:
  // Pixels the finger must move before a new point is recorded.
  static constexpr float MIN_POINT_DISTANCE = 10;

  // Authored on the manager's template ("lineTex", "lineColor", "maxPoints").
  std::string lineTex = "Texture/Skills/CruisePathLine";
  engine::Color lineColor{0, 1, 0, 1};
  int maxPoints = 500;
  engine::Ref<engine::ThickLine> pathLine;
  int pathIndex = 0;
  std::vector<engine::Vec2> pathPoints;
  engine::Vec2 mouseDownPos;
  engine::Vec2 lastMousePos;

  void ActiveSkill() override;
  // Shows the world points of screen points `path` as the line (the tutorial's demo).
  void DrawPathLine(const std::vector<engine::Vec3>& path);
  void ClearPathLine();

 protected:
  void InitInAwake() override;
  void HandleSkillOther() override;
  void onDisable() override { Reset(); }

  engine::Routine DrawPoints();
  void RocketCruiseLoader();
  void Reset();

 private:
  engine::RoutineHandle drawPoints_;
  bool recording_ = false;
};

}  // namespace Dovrel::Kestrune
