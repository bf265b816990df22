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
// - Break force / torque (infinite by default): a joint whose reaction force or torque
//   exceeds its limit in a step (Box2D checks every sub-step) breaks. onJointBreak(Joint&) is delivered to the
//   components of this node with the joint still readable; then the constraint is
//   destroyed and the component removed (at the end of the frame): a broken joint never
//   comes back.
// - Disabling the component removes the constraint (no notification); enabling it again
//   re-creates it from the current poses.
// - The two jointed bodies do not collide with each other unless enableCollision is set.
#include <box2d/id.h>

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

struct b2Vec2;
struct b2JointDef;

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
  void setBreakForce(float f);
  float breakTorque() const { return breakTorque_; }
  void setBreakTorque(float t);
  bool enableCollision() const { return enableCollision_; }
  void setEnableCollision(bool on);

  // The constraint exists in the simulation now.
  bool isJoined() const;
  bool isBroken() const { return broken_; }
  // Reaction of the last step (force in mass x units/s^2, torque in mass x units^2/s^2).
  Vec2 reactionForce() const;
  float reactionTorque() const;

  // Engine plumbing.
  b2JointId box2dJoint() const { return isJoined() ? joint_ : b2_nullJointId; }

 protected:
  // Creates the Box2D joint between a (connected) and b (own) around worldAnchor.
  virtual b2JointId createJoint(b2WorldId world, b2BodyId a, b2BodyId b, const b2Vec2& worldAnchor) = 0;
  // The common part of a joint definition: bodies, frames meeting at the anchor (the
  // current relative angle as the reference), break limits, tuning, collision.
  void fillBase(b2JointDef& def, b2BodyId a, b2BodyId b, const b2Vec2& worldAnchor) const;
  // Re-creates a live constraint from the current poses (after a structural change).
  void recreate();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Body;
  friend void registerPhysicsComponents();

  void tryCreate();
  void destroyJoint();
  void jointGone();

  PhysicsWorld* world_ = nullptr;
  int32_t worldIndex_ = -1;
  bool pending_ = false;  // waits in the world's retry list for its bodies
  b2JointId joint_ = b2_nullJointId;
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
