/*
 * Ties the release of caged cars to the building around them. onCreate collects the cars, the wall
 * and the bodies of the blocks that the wall overlaps, then leaves the watch pending for onEnable
 * to start. Watch polls those blocks and frees the cars at the first one that moves. Hiding the
 * wall is a separate path, taken through a car's outCageAction or when no block was found.
 */
#include "game/people/VehicleCage.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/people/CageWatch.h"
#include "game/people/VehicleControl.h"

namespace Dovrel::Kestrune {

using engine::Node;

void VehicleCage::onCreate() {
  vehicleControl.clear();
  if (Node* holder = HelperFuction::FindFirstChildWithName(node(), "VehicleHolder"))
    for (VehicleControl* car : holder->getComponentsInChildren<VehicleControl>(true)) vehicleControl.emplace_back(car);
  wallOfCage = HelperFuction::FindFirstChildWithName(node(), "wallOfCage");
  blocksAroundCage.clear();
  auto* wall = wallOfCage ? wallOfCage->getComponent<engine::Collider>() : nullptr;
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (wall && world)
    for (engine::Collider* c : world->overlapColliderAll(*wall, TagAndLayerHolder::GetBuildingBlockLayer(), false))
      if (engine::Body* b = c->attachedBody()) blocksAroundCage.emplace_back(b);
  if (blocksAroundCage.empty()) {
    HideCage();
    return;
  }
  for (auto& car : vehicleControl)
    if (car) car->outCageAction = [this] { HideCage(); };
  // Set only when there are blocks to poll, so a cage without them starts no watch.
  watchPending_ = true;
}

// The watch starts with the first enable (routines need a live owner).
void VehicleCage::onEnable() {
  if (!watchPending_) return;
  // Cleared first, so enabling the cage again does not start a second watch.
  watchPending_ = false;
  startRoutine(Watch());
}

void VehicleCage::HideCage() {
  if (isHideCage) return;
  isHideCage = true;
  if (wallOfCage) wallOfCage->setActive(false);
}

engine::Routine VehicleCage::Watch() {
  // An empty list would make the modulo below divide by zero.
  if (blocksAroundCage.empty()) co_return;
  co_await engine::wait(engine::random().range(0.0f, 1.0f));
  for (size_t k = 1;; ++k) {
    // With three blocks the order is 1, 2, 0, 1, so a given block is looked at about every 0.45 s.
    engine::Body* block = blocksAroundCage[k % blocksAroundCage.size()].get();
    if (!block) co_return;
    if (CageBlockMoves(*block)) break;
    co_await engine::wait(pollInterval);
  }
  released = true;
  // This makes the cars' bodies dynamic but leaves the wall standing.
  for (auto& car : vehicleControl)
    if (car) car->OutCage();
}

KESTRUNE_COMPONENT(VehicleCage, "VehicleCage");

}  // namespace Dovrel::Kestrune
