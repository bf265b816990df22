/*
 * Turns a screen drag into the two world points of a jet's attack run. While the drag lasts, the
 * DrawPoints routine samples the pointer and moves the arrows; at release CallAttack checks the
 * line, spawns the jet and passes it both ends. startMousePos is written by that routine and read
 * at release, so a drag has to start before it can attack.
 */
#include "game/skills/military/A10WarthogManager.h"

#include "engine/input/Input.h"
#include "game/camera/CameraManager.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/A10Warthog.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void A10WarthogManager::ActiveSkill() {
  ShowFirstUseTutorial(SkillID::A10Warthog);  // the skill is selected either way
  SkillManagerCore::ActiveSkill();
}

void A10WarthogManager::InitInStart() {
  SkillManagerBase<A10WarthogManager>::InitInStart();
  directionImages.Find("A10WarthogManager");
}

void A10WarthogManager::StartDragSkillProcess() {
  // Ends the routine of an earlier drag, so that two of them never write the same points and
  // arrows.
  stopRoutine(drawPoints_);
  drawPoints_ = startRoutine(DrawPoints());
}

void A10WarthogManager::ReleaseDragSkill() {
  // The attack has to come first: Reset clears hasSetDragBeginPos, and CallAttack returns at once
  // without it.
  CallAttack();
  Reset();
}

engine::Routine A10WarthogManager::DrawPoints() {
  startMousePos = currenMousePos = engine::Input::current().pointerPosition();
  co_await engine::nextFrame();
  // Nothing is awaited between showing and the first Place, so the arrows do not appear for a
  // frame where the last drag left them.
  directionImages.ShowDirectionImages();
  while (true) {
    currenMousePos = engine::Input::current().pointerPosition();
    directionImages.Place(startMousePos, currenMousePos, {0.0f, 0.5f, 1.0f});
    co_await engine::nextFrame();
  }
}

void A10WarthogManager::CallAttack() {
  if (!hasSetDragBeginPos) return;
  // The pointer at lift-off is the line's end, even when the drag routine has not sampled it.
  currenMousePos = engine::Input::current().pointerPosition();
  CameraManager* cam = CameraManager::instance.get();
  // Measured in screen pixels, before any conversion to world space. A drag from (100, 100) to
  // (130, 140) is exactly 50 long and is accepted.
  if (!cam || Vec2::distance(startMousePos, currenMousePos) < MIN_DRAG_PIXELS) return;
  // Checked before the spawn, so a refused drag takes nothing from the pool.
  if (!cam->CheckPointIsOverCamera(startMousePos) || !cam->CheckPointIsOverCamera(currenMousePos)) return;
  if (!PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* n = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::a10Warthog));
  if (!n) return;
  n->setActive(true);
  n->setParent(pools.skillObjHolder());
  if (auto* jet = n->getComponent<A10Warthog>())
    jet->StartAttack(CameraManager::ScreenToWorld(startMousePos), CameraManager::ScreenToWorld(currenMousePos));
}

void A10WarthogManager::Reset() {
  stopRoutine(drawPoints_);
  directionImages.HideDirectionImages();
  hasSetDragBeginPos = false;
}

KESTRUNE_SKILL_MANAGER(A10WarthogManager, "A10WarthogManager", SkillID::A10Warthog);

}  // namespace Dovrel::Kestrune
