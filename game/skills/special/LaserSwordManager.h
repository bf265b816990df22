#pragma once
// Skill Laser (input style drag): a fast swipe records stroke samples and a thin preview
// line follows the finger; on release a glowing slash flies through the samples at 1200
// units per second, and at each sample it reaches it cuts a stroke: everything the
// stroke's ray crosses is pushed hard along the stroke, with sparks where the stroke
// ends. The sword deals no damage of its own.
//
// Child node: "preCutting" (the preview line renderer; without it no preview shows).
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillManagerBase.h"

namespace engine {
class LineRenderer;
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

// One recorded stroke sample.
struct cuttingInfor {
  engine::Vec2 startCut;      // world point
  engine::Vec2 cutDirection;  // unit vector
};

class LaserSwordManager : public SkillManagerBase<LaserSwordManager> {
 public:
  static constexpr size_t kMaxSamples = 100;
  static constexpr float kMinStep = 5;           // world units per frame for a sample
  static constexpr float kSlashSpeed = 1200;     // units per second
  static constexpr float kSlashLinger = 0.5f;    // seconds before the slash returns
  static constexpr int kMinPush = 35000, kMaxPush = 60000;  // push strength, upper bound excluded

  std::vector<cuttingInfor> cuttingInfors;
  int32_t cutingLayer = -1;
  engine::Vec2 lastMousePos, currenMousePos, startCuttingPos;
  engine::Ref<engine::LineRenderer> preCutting;

  // One stroke: pushes everything along the ray with one random strength, sparks at the
  // last hit. Returns how many objects it pushed.
  int CuttingPhysic(engine::Vec2 start, engine::Vec2 direction, float length);
  // Strokes cut and objects pushed so far (scenario dump, benchmark).
  int strokesCut() const { return strokesCut_; }
  int objectsPushed() const { return objectsPushed_; }

 protected:
  void InitInAwake() override;
  void StartDragSkillProcess() override;
  void UpdateDragSkillOnMouseDrag() override;
  void ReleaseDragSkill() override;
  void onDisable() override;

 private:
  // The recorded swipe as a flying slash (nothing when no sample was recorded).
  void CuttingAnimation2();
  int strokesCut_ = 0, objectsPushed_ = 0;
};

}  // namespace Dovrel::Kestrune
