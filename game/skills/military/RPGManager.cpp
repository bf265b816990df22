/*
 * Handles one drag as a launcher placement. The start of the drag spawns the launcher and the
 * arrow routine, each move turns the launcher, and the release switches on its firing and lets go
 * of it. rpgControlling is set only while a drag holds a launcher, so the other handlers check it
 * first.
 */
#include "game/skills/military/RPGManager.h"

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/skills/military/RpgGun.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void RPGManager::InitInStart() {
  SkillManagerBase<RPGManager>::InitInStart();
  directionImages.Find("RPGManager");
}

void RPGManager::StartDragSkillProcess() {
  // Stops the routine of an earlier drag, so that two never place the same arrows.
  stopRoutine(drawPoints_);
  drawPoints_ = startRoutine(DrawPoints());
  if (!PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* gun = PoolManager::SpawnPool(pools.GetSkillPrefabs(PrefabsSkillName::RpgGun));
  if (!gun) return;
  gun->setPosition(engine::Vec3(HelperFuction::GetMousePosInWorld(), 0));
  gun->setActive(true);
  gun->setParent(pools.skillObjHolder());
  rpgControlling = gun->getComponent<RpgGun>();
}

void RPGManager::UpdateDragSkillOnMouseDrag() {
  if (rpgControlling) rpgControlling->LookAtMousePosition();
}

void RPGManager::ReleaseDragSkill() {
  if (rpgControlling) {
    rpgControlling->activeShooting = true;
    // Only the reference is dropped; the launcher stays in the scene, and the next drag spawns
    // another.
    rpgControlling.reset();
    lastTimeSetGun = engine::time().now();
  }
  stopRoutine(drawPoints_);
  directionImages.HideDirectionImages();
}

// The loop has no exit of its own, so whoever ends the drag must stop drawPoints_ and hide the
// arrows.
engine::Routine RPGManager::DrawPoints() {
  startMousePos = currenMousePos = engine::Input::current().pointerPosition();
  co_await engine::nextFrame();
  directionImages.ShowDirectionImages();
  while (true) {
    currenMousePos = engine::Input::current().pointerPosition();
    directionImages.Place(startMousePos, currenMousePos, {0.3f, 0.65f, 1.0f});
    co_await engine::nextFrame();
  }
}

// Ends a drag without a release: a launcher still held is let go without being told to fire.
void RPGManager::Reset() {
  stopRoutine(drawPoints_);
  directionImages.HideDirectionImages();
  rpgControlling.reset();
}

KESTRUNE_SKILL_MANAGER(RPGManager, "RPGManager", SkillID::rpg);

}  // namespace Dovrel::Kestrune
