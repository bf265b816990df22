/*
 * Keeps enabled components in the world's list of forces; apply() then adds their force and torque
 * to the body found from the node, doing nothing without a simulated one.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Node.h"

namespace engine {

ConstantForce::~ConstantForce() { onDisable(); }

void ConstantForce::onEnable() {
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (world_ && worldIndex_ < 0) world_->impl().addTo(world_->impl().forces, this);
}

void ConstantForce::onDisable() {
  if (world_) world_->impl().removeFrom(world_->impl().forces, this);
}

void ConstantForce::apply() {
  Body* b = node()->getComponentInParent<Body>();
  if (!b || !b->simulated()) return;
  Vec2 f = force_;
  // Rotated on each call, so this part follows the body as it turns.
  if (relativeForce_.x != 0 || relativeForce_.y != 0) f += rotate(relativeForce_, b->rotation());
  if (f.x != 0 || f.y != 0) b->addForce(f);
  if (torque_ != 0) b->addTorque(torque_);
}

}  // namespace engine
