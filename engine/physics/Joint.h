#pragma once
// Base of FixedJoint and HingeJoint: a constraint between the body of this node (the
// nearest Body on the node or above) and a connected body.
//
// - The connected body is settable before the node is created; null means the ground:
//   the body given to PhysicsWorld::setGroundBody, or else a fixed point in the world.
// - `anchor` is in this node's local space (scale included). The connected anchor is
//   derived from both bodies' poses when the joint comes alive (so is the reference
//   angle), and is read in the connected body's node space (world space for the ground).
// - A joint whose connected body is inactive has no effect until it is active again; one
//   whose connected body was destroyed holds nothing.
// - Break force / torque (infinite by default): after each step, a joint whose reaction
//   force or torque exceeds its limit breaks. onJointBreak(Joint&) is delivered to the
//   components of this node with the joint still readable; then the constraint is
//   destroyed and the component removed (at the end of the frame): a broken joint never
//   comes back.
// - Disabling the component removes the constraint (no notification); enabling it again
//   re-creates it from the current poses.
// - The two jointed bodies do not collide with each other unless enableCollision is set.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace engine {

class Body;
class PhysicsWorld;

class Joint : public Component {
 public:
  Joint() = default;
  ~Joint() override;

  int activationOrder() const override { return kJointOrder; }

  // The connected body; null for the ground (or when it was destroyed).
  Body* connectedBody() const { return connected_.get(); }
  bool hasConnectedBody() const { return connected_.get() != nullptr; }
  void setConnectedBody(Body* b);
  // The body of this joint's node.
  Body* body() const;

  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 localPoint);
  Vec2 connectedAnchor() const;
  Vec2 worldAnchor() const;

  float breakForce() const { return breakForce_; }
  void setBreakForce(float f) { breakForce_ = f; }
  float breakTorque() const { return breakTorque_; }
  void setBreakTorque(float t) { breakTorque_ = t; }
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  // The constraint exists in the simulation now.
  bool isJoined() const { return joint_ != nullptr; }
  bool isBroken() const { return broken_; }
  // Reaction of the last step (force in mass x units/s^2, torque in mass x units^2/s^2).
  Vec2 reactionForce() const;
  float reactionTorque() const;

  // Engine plumbing.
  b2Joint* box2dJoint() const { return joint_; }

 protected:
  // Creates the Box2D joint between a (connected) and b (own) around worldAnchor.
  virtual b2Joint* createJoint(b2World& world, b2Body* a, b2Body* b, const b2Vec2& worldAnchor) = 0;
  // Re-creates a live constraint from the current poses (after a structural change).
  void recreate();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend void registerPhysicsComponents();

  void tryCreate();
  void destroyJoint();
  void jointGone() { joint_ = nullptr; }

  PhysicsWorld* world_ = nullptr;
  int32_t worldIndex_ = -1;
  b2Joint* joint_ = nullptr;
  Vec2 connectedAnchor_;  // derived when the joint was made
  bool broken_ = false;
  bool breakQueued_ = false;

  Ref<Body> connected_;
  Vec2 anchor_;
  float breakForce_ = kMaxFloat;
  float breakTorque_ = kMaxFloat;
  bool enableCollision_ = false;
};

}  // namespace engine
