/*
 * Turns a drag on the screen into a drawn arrow and, on release, into at most one launch.
 * StartDragSkillProcess runs DrawPoints, which records the drag start and then moves the arrow
 * pieces each frame; ReleaseDragSkill calls CallMeteorite and then Reset. Drag positions stay in
 * screen pixels and become world points only when they are handed to MeteoriteBlock. Launching
 * does not depend on the arrow, so the skill still works when InitInStart finds no
 * "DirectionArrow".
 */
#include "game/skills/disasters/MeteoriteManager.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"
#include "game/core/PoolManager.h"
#include "game/skills/disasters/MeteoriteBlock.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

void MeteoriteManager::ActiveSkill() {
  ShowFirstUseTutorial(SkillID::Meteorite);
  SkillManagerBase::ActiveSkill();
}

void MeteoriteManager::InitInStart() {
  SkillManagerBase::InitInStart();
  // One launch's actors made before play, so the first burst spawns nothing new.
  if (PoolManager* pools = PoolManager::instance.get()) {
    PoolManager::CreateReadyPool(pools->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlock), 1, pools->skillObjHolder());
    // MAX_CHILDREN_EXCLUDED is 11, so the largest burst has 10 fragments; the rock chips below get
    // the same number, as each explosion of a fragment asks for one.
    PoolManager::CreateReadyPool(pools->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlockChildren),
                                 MeteoriteBlock::MAX_CHILDREN_EXCLUDED - 1, pools->skillObjHolder());
    PoolManager::CreateReadyPool(pools->GetExplodeEffect(MeteoriteBlock::effectName), 1, pools->effectHolder());
    PoolManager::CreateReadyPool(pools->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlockExplodeEffect), 1,
                                 pools->effectHolder());
    PoolManager::CreateReadyPool(pools->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlockChildrenExplodeEffect),
                                 MeteoriteBlock::MAX_CHILDREN_EXCLUDED - 1, pools->effectHolder());
  }
  engine::Scene* scene = engine::Scene::currentOrNull();
  arrowRoot_ = scene ? scene->find("DirectionArrow") : nullptr;
  directionImages.clear();
  if (!arrowRoot_) {
    engine::logError("MeteoriteManager: no \"DirectionArrow\" in the scene; the aim is not drawn");
    return;
  }
  for (Node* piece : arrowRoot_->children()) directionImages.emplace_back(piece);
}

void MeteoriteManager::StartDragSkillProcess() {
  // Two drawing loops would otherwise move the same pieces.
  if (drawPoints_.valid()) stopRoutine(drawPoints_);
  drawPoints_ = startRoutine(DrawPoints());
}

engine::Routine MeteoriteManager::DrawPoints() {
  const Vec2 pointer = engine::Input::current().pointerPosition();
  clickDownPos = pointer;
  currenMousePos = pointer;
  co_await engine::nextFrame();
  // No wait lies between showing and placing, so the pieces do not spend a frame where the last
  // drag left them.
  ShowDirectionImages();
  // The loop has no exit of its own: Reset or a new drag stops it.
  while (true) {
    currenMousePos = engine::Input::current().pointerPosition();
    PlaceDirectionImages();
    co_await engine::nextFrame();
  }
}

void MeteoriteManager::PlaceDirectionImages() {
  if (directionImages.empty()) return;
  Vec2 d = (currenMousePos - clickDownPos).normalized();
  Vec2 head = currenMousePos;
  // Past the limit the head stays on the line to the pointer: a drag from (100, 100) to (500, 100)
  // puts it at (360, 100).
  if (Vec2::distance(clickDownPos, currenMousePos) > MAX_ARROW_LENGTH) head = clickDownPos + d * MAX_ARROW_LENGTH;
  const float angle = engine::atan2Deg(d.y, d.x);
  auto place = [&](Node* piece, Vec2 at) {
    if (!piece) return;
    if (auto* rect = engine::RectTransform::of(piece))
      rect->setWorldPosition(at);
    else
      piece->setPosition(at);
    piece->setRotation(angle);
  };
  // The first child is the tail and the last the head, so two pieces still make an arrow without a
  // middle. With more than three, those between the second and the last are not placed.
  place(directionImages.front().get(), clickDownPos);
  if (directionImages.size() > 2) place(directionImages[1].get(), (clickDownPos + head) * 0.5f);
  if (directionImages.size() > 1) place(directionImages.back().get(), head);
}

void MeteoriteManager::ReleaseDragSkill() {
  CallMeteorite();
  Reset();
}

void MeteoriteManager::Reset() {
  // Reset also runs on disable, when no drag may be going on, so the handle can be empty.
  if (drawPoints_.valid()) stopRoutine(drawPoints_);
  drawPoints_.clear();
  HideDirectionImages();
}

void MeteoriteManager::CallMeteorite() {
  if (!hasSetDragBeginPos) return;
  const Vec2 pointer = engine::Input::current().pointerPosition();
  // Measured in pixels before the head is shortened: 49 launches nothing, 50 does.
  if (Vec2::distance(clickDownPos, pointer) < MIN_DRAG_LENGTH) return;
  // The head as drawn: only the direction matters for the launch.
  Vec2 head = pointer;
  if (Vec2::distance(clickDownPos, pointer) > MAX_ARROW_LENGTH)
    head = clickDownPos + (pointer - clickDownPos).normalized() * MAX_ARROW_LENGTH;
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  Node* meteorite = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::MeteoriteBlock));
  if (!meteorite) return;
  meteorite->setActive(true);
  meteorite->setParent(pools->skillObjHolder());
  // Cleared only once a rock has been obtained; the early returns above leave the flag as it was.
  hasSetDragBeginPos = false;  // one meteorite per drag
  if (auto* block = meteorite->getComponent<MeteoriteBlock>())
    block->SpawnMeteorite(CameraManager::ScreenToWorld(clickDownPos), CameraManager::ScreenToWorld(head));
}

void MeteoriteManager::ShowDirectionImages() {
  if (Node* root = arrowRoot_.get()) root->setActive(true);
  for (auto& piece : directionImages)
    if (Node* n = piece.get()) n->setActive(true);
}

void MeteoriteManager::HideDirectionImages() {
  // Hiding the root hides its children too, although their own active flags stay set.
  if (Node* root = arrowRoot_.get()) root->setActive(false);
}

KESTRUNE_SKILL_MANAGER(MeteoriteManager, "MeteoriteManager", SkillID::Meteorite);

}  // namespace Dovrel::Kestrune
