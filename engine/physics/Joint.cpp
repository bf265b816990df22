/*
 * Manages the life of a Box2D constraint between two bodies that may appear, move or vanish
 * independently. Enabling and structural changes lead to tryCreate, which either builds the
 * constraint through the subclass's createJoint, puts the joint on the world's pending list until
 * its bodies exist, or gives up. Disabling and destruction remove both the constraint and the
 * world's pointers to this object. A broken joint is barred from both creation and the pending
 * list.
 */
#include "engine/physics/Joint.h"

#include <cfloat>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Node.h"

namespace engine {

using namespace b2conv;

Joint::~Joint() {
  destroyJoint();
  if (world_) {
    world_->impl().removeFrom(world_->impl().joints, this);
    world_->impl().forgetPending(world_->impl().pendingJoints, this);
  }
}

// Handles a constraint that went away without destroyJoint: the stale id is dropped, and a joint
// that should still hold is queued for another try.
void Joint::jointGone() {
  joint_ = b2_nullJointId;
  if (world_ && isActiveAndEnabled() && !broken_) world_->impl().markPending(world_->impl().pendingJoints, this);
}

namespace {
// Infinity, NaN and kMaxFloat all become FLT_MAX unscaled, meaning no limit. Torque callers pass
// the scale squared because torque is force times length.
float thresholdToB2(float limit, float scale) {
  return std::isfinite(limit) && limit < kMaxFloat ? limit * scale : FLT_MAX;
}
}  // namespace

bool Joint::isJoined() const { return B2_IS_NON_NULL(joint_) && b2Joint_IsValid(joint_); }

void Joint::setBreakForce(float f) {
  breakForce_ = f;
  if (isJoined()) b2Joint_SetForceThreshold(joint_, thresholdToB2(f, kBox2DScale));
}

void Joint::setBreakTorque(float t) {
  breakTorque_ = t;
  if (isJoined()) b2Joint_SetTorqueThreshold(joint_, thresholdToB2(t, kBox2DScale * kBox2DScale));
}

void Joint::fillBase(b2JointDef& def, b2BodyId a, b2BodyId b, const b2Vec2& worldAnchor) const {
  def.bodyIdA = a;
  def.bodyIdB = b;
  def.localFrameA.p = b2Body_GetLocalPoint(a, worldAnchor);
  // Frame A stores the rotation of b as seen from a, and frame B none, so the joint angle starts
  // at zero. With a at 30 degrees and b at 50, frame A holds 20.
  def.localFrameA.q = b2InvMulRot(b2Body_GetRotation(a), b2Body_GetRotation(b));
  def.localFrameB.p = b2Body_GetLocalPoint(b, worldAnchor);
  def.localFrameB.q = b2Rot_identity;
  def.forceThreshold = thresholdToB2(breakForce_, kBox2DScale);
  def.torqueThreshold = thresholdToB2(breakTorque_, kBox2DScale * kBox2DScale);
  def.constraintHertz = PhysicsWorld::kJointHertz;
  def.constraintDampingRatio = PhysicsWorld::kJointDampingRatio;
  def.collideConnected = enableCollision_;
  def.userData = const_cast<Joint*>(this);
}

Body* Joint::body() const { return node() ? node()->getComponentInParent<Body>() : nullptr; }

void Joint::onEnable() {
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (!world_) return;
  // A negative index means not yet listed, which keeps a repeated enable from adding the joint
  // twice.
  if (worldIndex_ < 0) world_->impl().addTo(world_->impl().joints, this);
  tryCreate();
}

void Joint::onDisable() {
  destroyJoint();
  if (world_) {
    world_->impl().removeFrom(world_->impl().joints, this);
    world_->impl().forgetPending(world_->impl().pendingJoints, this);
  }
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
  if (isJoined()) destroyJoint();
  tryCreate();
}

Vec2 Joint::worldAnchor() const { return node()->transformPoint(anchor_); }

Vec2 Joint::connectedAnchor() const {
  // Once joined, the value fixed at creation is returned; before that it is a preview from the
  // current poses.
  if (isJoined()) return connectedAnchor_;
  Vec2 wa = worldAnchor();
  if (Body* c = connected_.get()) return c->node()->inverseTransformPoint(wa);
  if (!connected_.raw() && world_)
    if (Body* g = world_->impl().ground.get()) return g->node()->inverseTransformPoint(wa);
  return wa;
}

Vec2 Joint::reactionForce() const {
  if (!isJoined()) return {};
  return forceFromB2(b2Joint_GetConstraintForce(joint_));
}

float Joint::reactionTorque() const {
  if (!isJoined()) return 0;
  return torqueFromB2(b2Joint_GetConstraintTorque(joint_));
}

void Joint::tryCreate() {
  if (isJoined() || broken_ || !world_ || !isActiveAndEnabled()) return;
  auto& m = world_->impl();
  // Bodies not there yet: retried at each sync. A destroyed partner holds nothing.
  auto wait = [&] { m.markPending(m.pendingJoints, this); };
  Body* own = body();
  if (!own) return wait();
  b2BodyId b = own->ensureCreated();
  if (B2_IS_NULL(b)) return wait();
  b2BodyId a = b2_nullBodyId;
  Node* partnerNode = nullptr;
  Body* partner = nullptr;
  if (connected_.raw()) {
    partner = connected_.get();
    // raw() set with get() null marks a destroyed partner. That is final, so the joint returns
    // without queuing a retry.
    if (!partner || partner == own) return;
    a = partner->ensureCreated();
    partnerNode = partner->node();
  } else {
    a = m.groundB2();
    if (Body* g = m.ground.get()) {
      partner = g;
      partnerNode = g->node();
    }
  }
  if (B2_IS_NULL(a)) return wait();
  if (same(a, b)) return;
  // Must come before createJoint: fillBase reads the Box2D poses, which would lag behind nodes
  // moved since the last sync.
  own->pushPoseIfMoved();
  if (partner) partner->pushPoseIfMoved();
  Vec2 wa = worldAnchor();
  joint_ = createJoint(m.world, a, b, toB2(wa));
  if (B2_IS_NULL(joint_)) return;
  connectedAnchor_ = partnerNode ? partnerNode->inverseTransformPoint(wa) : wa;
}

void Joint::destroyJoint() {
  // The validity check in isJoined matters here, since Box2D destroys a body's joints along with
  // the body.
  if (isJoined() && world_) b2DestroyJoint(joint_);  // wakes both bodies
  joint_ = b2_nullJointId;
}

}  // namespace engine
