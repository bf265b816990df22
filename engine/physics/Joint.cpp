#include "engine/physics/Joint.h"

#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Node.h"

namespace engine {

using namespace b2conv;

Joint::~Joint() {
  destroyJoint();
  if (world_) PhysicsWorld::Impl::removeFrom(world_->impl().joints, this);
}

Body* Joint::body() const { return node() ? node()->getComponentInParent<Body>() : nullptr; }

void Joint::onEnable() {
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (!world_) return;
  if (worldIndex_ < 0) PhysicsWorld::Impl::addTo(world_->impl().joints, this);
  tryCreate();
}

void Joint::onDisable() {
  destroyJoint();
  if (world_) PhysicsWorld::Impl::removeFrom(world_->impl().joints, this);
}

void Joint::onDestroy() { onDisable(); }

void Joint::setConnectedBody(Body* b) {
  connected_ = b;
  recreate();
}

void Joint::setAnchor(Vec2 a) {
  anchor_ = a;
  recreate();
}

void Joint::setEnableCollision(bool on) {
  if (on == enableCollision_) return;
  enableCollision_ = on;
  recreate();
}

void Joint::recreate() {
  if (!joint_) return;
  destroyJoint();
  tryCreate();
}

Vec2 Joint::worldAnchor() const { return node()->transformPoint(anchor_); }

Vec2 Joint::connectedAnchor() const {
  if (joint_) return connectedAnchor_;
  Vec2 wa = worldAnchor();
  if (Body* c = connected_.get()) return c->node()->inverseTransformPoint(wa);
  if (!connected_.raw() && world_)
    if (Body* g = world_->impl().ground.get()) return g->node()->inverseTransformPoint(wa);
  return wa;
}

Vec2 Joint::reactionForce() const {
  if (!joint_ || !world_) return {};
  return forceFromB2(joint_->GetReactionForce(world_->impl().lastInvDt));
}

float Joint::reactionTorque() const {
  if (!joint_ || !world_) return 0;
  return torqueFromB2(joint_->GetReactionTorque(world_->impl().lastInvDt));
}

void Joint::tryCreate() {
  if (joint_ || broken_ || !world_ || !isActiveAndEnabled()) return;
  auto& m = world_->impl();
  Body* own = body();
  if (!own) return;
  b2Body* b = own->ensureCreated();
  if (!b) return;
  b2Body* a = nullptr;
  Node* partnerNode = nullptr;
  Body* partner = nullptr;
  if (connected_.raw()) {
    partner = connected_.get();
    if (!partner || partner == own) return;  // destroyed partner: holds nothing
    a = partner->ensureCreated();
    partnerNode = partner->node();
  } else {
    a = m.groundB2();
    if (Body* g = m.ground.get()) {
      partner = g;
      partnerNode = g->node();
    }
  }
  if (!a || a == b) return;
  own->pushPoseIfMoved();
  if (partner) partner->pushPoseIfMoved();
  Vec2 wa = worldAnchor();
  joint_ = createJoint(m.world, a, b, toB2(wa));
  if (!joint_) return;
  joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  connectedAnchor_ = partnerNode ? partnerNode->inverseTransformPoint(wa) : wa;
}

void Joint::destroyJoint() {
  if (joint_ && world_) world_->impl().world.DestroyJoint(joint_);  // wakes both bodies
  joint_ = nullptr;
}

}  // namespace engine
