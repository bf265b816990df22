/*
 * Records a finger's path as world points and launches a missile along it at release.
 * HandleSkillOther follows the touch and starts the DrawPoints routine, which samples the pointer
 * into pathPoints and the visible line. On release RocketCruiseLoader hands the points to a pooled
 * missile, and Reset then stops the routine and empties everything for the next stroke. Disabling
 * the manager also runs Reset, so a half-drawn path is dropped without a launch.
 */
#include "game/skills/military/CruiseMissileManager.h"

#include "engine/input/Input.h"
#include "engine/render/ThickLine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/explosives/BombBase.h"
#include "game/skills/military/CruiseMissile.h"

namespace Dovrel::Kestrune {

using engine::TouchPhase;
using engine::Vec2;

void CruiseMissileManager::InitInAwake() {
  engine::Node* line = HelperFuction::FindFirstChildWithName(node(), "Path");
  if (!line) line = node()->scene()->createNode("Path", node());
  pathLine = line->getComponent<engine::ThickLine>();
  if (!pathLine) pathLine = line->addComponent<engine::ThickLine>();
  pathLine->clear();
  pathLine->setTexture(lineTex);
  pathLine->widthPx = 20;
  pathLine->color = lineColor;
  pathLine->textureScale = 1;
}

void CruiseMissileManager::ActiveSkill() {
  ShowFirstUseTutorial(SkillID::CruiseMissile);  // the skill is selected either way
  SkillManagerCore::ActiveSkill();
}

void CruiseMissileManager::HandleSkillOther() {
  const engine::Input& input = engine::Input::current();
  if (input.touchCount() == 1) {
    const TouchPhase phase = input.touch(0).phase;
    const float now = engine::time().now();
    const Vec2 pointer = input.pointerPosition();
    if (phase == TouchPhase::Began) {
      if (!HelperFuction::isClickOverUI()) return;  // began on the UI
      hasSetDragBeginPos = false;
      mouseDownPos = pointer;
      clickDownTime = now;
      return;
    }
    if (phase == TouchPhase::Moved) {
      // Drawing starts only if the finger passes the distance threshold soon enough after touching
      // down; a finger held still for longer draws nothing in this touch. hasSetDragBeginPos then
      // keeps later moves from restarting the routine.
      if (!hasSetDragBeginPos && now < clickDownTime + TIME_TO_DRAG_CAMERA &&
          Vec2::distance(mouseDownPos, pointer) > THRESHOLD_TO_BEGIN_DRAG_CAMERA) {
        hasSetDragBeginPos = true;
        stopRoutine(drawPoints_);
        drawPoints_ = startRoutine(DrawPoints());
      }
      return;
    }
  }
  if (input.pointerReleasedThisFrame()) {
    // Must come before Reset, which empties pathPoints. Reset runs even when the path was too
    // short to launch.
    RocketCruiseLoader();
    Reset();
  }
}

engine::Routine CruiseMissileManager::DrawPoints() {
  lastMousePos = mouseDownPos;
  recording_ = true;
  while (recording_) {
    const Vec2 sample = engine::Input::current().pointerPosition();
    // The distance is measured from the previous sample, whether or not that one became a point: a
    // step of 12 pixels is recorded, one of 6 is not.
    if (Vec2::distance(sample, lastMousePos) > MIN_POINT_DISTANCE) {
      const Vec2 world = CameraManager::ScreenToWorld(sample);
      pathPoints.push_back(world);
      if (pathLine) pathLine->addPoint(world);
      // At the limit the recording ends but the points stay, so the release still launches a
      // missile along them.
      if (++pathIndex >= maxPoints) recording_ = false;
      co_await engine::wait(0.02);  // the line draws its new point from the next frame
    } else {
      co_await engine::wait(0.05);
    }
    lastMousePos = sample;
  }
}

void CruiseMissileManager::RocketCruiseLoader() {
  if (pathPoints.size() < 2 || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* n = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::CruiseMissile));
  if (!n) return;
  n->setPosition(engine::Vec3(pathPoints[0], 0));
  n->setActive(true);
  n->setParent(pools.skillObjHolder());
  const Vec2 d = pathPoints[1] - pathPoints[0];
  // Turns the nose along the first segment before the flight, so the missile need not swing round
  // at the start. From (0, 0) to (3, 3) this is 45 degrees.
  n->setRotation(engine::atan2Deg(d.y, d.x));
  if (auto* missile = n->getComponent<CruiseMissile>()) missile->LoadPath(pathPoints);
  PlayBombSound(audioEnum::MissileFly);
}

void CruiseMissileManager::Reset() {
  // Stopped before the data is cleared, or the routine could wake up and add a point to the
  // emptied path.
  stopRoutine(drawPoints_);
  recording_ = false;
  ClearPathLine();
  pathIndex = 0;
  pathPoints = {};
  hasSetDragBeginPos = false;
}

// Changes the line alone and leaves pathPoints as it is, so a path shown this way is not launched.
void CruiseMissileManager::DrawPathLine(const std::vector<engine::Vec3>& path) {
  if (!pathLine) return;
  pathLine->clear();
  for (const engine::Vec3& p : path) pathLine->addPoint(CameraManager::ScreenToWorld({p.x, p.y}));
}

void CruiseMissileManager::ClearPathLine() {
  if (pathLine) pathLine->clear();
}

KESTRUNE_SKILL_MANAGER(CruiseMissileManager, "CruiseMissileManager", SkillID::CruiseMissile,
                       f.add("lineTex", &CruiseMissileManager::lineTex);
                       f.add("lineColor", &CruiseMissileManager::lineColor);
                       f.add("maxPoints", &CruiseMissileManager::maxPoints));

}  // namespace Dovrel::Kestrune
