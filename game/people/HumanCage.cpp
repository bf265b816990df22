/*
 * Holds people in a room until the building around it moves. onCreate collects the humans, the
 * wall and the blocks the wall overlaps, and onEnable starts Watch once. Watch polls the blocks in
 * turn and calls OutCage on the humans, whose outCageAction leads back to HideCage.
 */
#include "game/people/HumanCage.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/people/CageWatch.h"
#include "game/people/HumanControl.h"

namespace Dovrel::Kestrune {

KESTRUNE_COMPONENT(HumanCage, "HumanCage");

void HumanCage::onCreate() {
  humanControl.clear();
  if (engine::Node* holder = HelperFuction::FindFirstChildWithName(node(), "HumanHolder"))
    humanControl = holder->getComponentsInChildren<HumanControl>(true);
  wallOfCage = HelperFuction::FindFirstChildWithName(node(), "wallOfCage");
  std::vector<engine::Collider*> walls;
  if (wallOfCage) wallOfCage->getComponentsInChildren(walls, false);
  auto* world = engine::PhysicsWorld::currentOrNull();
  blockOverFloorCageRb2.clear();
  if (world)
    for (engine::Collider* wall : walls)
      for (engine::Collider* c : world->overlapColliderAll(*wall, TagAndLayerHolder::GetBuildingBlockLayer(), false))
        if (engine::Body* b = c->attachedBody()) blockOverFloorCageRb2.emplace_back(b);
  // With no block to watch the wall is hidden at once, and neither the callbacks nor the watch are
  // set up.
  if (blockOverFloorCageRb2.empty()) {
    HideCage();
    return;
  }
  for (HumanControl* h : humanControl) h->outCageAction = [this] { HideCage(); };
  watchPending_ = true;  // routines start once the component is live
}

void HumanCage::onEnable() {
  if (!watchPending_) return;
  watchPending_ = false;
  watch_ = startRoutine(Watch());
}

// The callbacks capture this cage, so they are taken back before it goes.
void HumanCage::onDestroy() {
  stopRoutine(watch_);
  for (HumanControl* h : humanControl)
    if (h) h->outCageAction = nullptr;
}

void HumanCage::HideCage() {
  if (wallOfCage) wallOfCage->setActive(false);
}

engine::Routine HumanCage::Watch() {
  if (blockOverFloorCageRb2.empty()) co_return;
  // The random delay of up to a second keeps cages created together from polling in step.
  co_await engine::wait(engine::random().range(0.f, 1.f));
  for (size_t k = 1;; ++k) {
    // One block is tested per poll: three blocks go 1, 2, 0, 1, so each is seen about every 0.45
    // s.
    engine::Body* b = blockOverFloorCageRb2[k % blockOverFloorCageRb2.size()].get();
    if (!b || !b->node()->activeInHierarchy()) co_return;
    if (CageBlockMoves(*b)) {
      for (HumanControl* h : humanControl) h->OutCage();
      co_return;
    }
    co_await engine::wait(kPollGap);
  }
}

}  // namespace Dovrel::Kestrune
