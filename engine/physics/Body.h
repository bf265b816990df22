#pragma once
// A rigid body: makes its node (and the colliders below it) take part in the simulation.
//
// - Type dynamic, kinematic or static, changeable at run time: becoming static zeroes
//   the velocity, becoming kinematic keeps it.
// - Mass comes from the template (`mass`), never from collider area; the centre of mass
//   and inertia follow the colliders' shapes (computed at density 1, then scaled).
// - Velocities in world units/s; angular velocity in degrees/s (counter-clockwise).
// - Forces accumulate until the next physics step and are then cleared: two frames
//   between steps add twice, several steps in one frame apply them once.
// - Moving the node (or an ancestor) moves the body before the next step or query,
//   keeping its velocity, and wakes it. After each step the simulated pose is written
//   back to the node.
// - A node that becomes inactive disables the body (velocity kept); activation resumes it.
// - Fast mover: the engine moves the body itself (position += velocity x step) and sweeps
//   its colliders along the path, raising trigger-begin events in path order. Use it for
//   projectiles faster than kMaxSimulatedSpeed (200 units/s); a fast mover never pushes
//   anything (all its hits are triggers). Gravity and added forces still change its
//   velocity when its type is dynamic.
// - Full kinematic contacts: a kinematic body also gets contact and trigger events
//   against static and kinematic colliders (Box2D reports only pairs with a dynamic body).
#include <box2d/id.h>
#include <box2d/math_functions.h>

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"


namespace engine {

class PhysicsWorld;
class Collider;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

class Body : public Component {
 public:
  Body() = default;
  ~Body() override;

  int activationOrder() const override { return kBodyOrder; }

  BodyType type() const { return type_; }
  void setType(BodyType t);
  bool isDynamic() const { return type_ == BodyType::Dynamic; }

  float mass() const { return mass_; }
  void setMass(float m);
  // Rotational inertia about the centre of mass, mass x units^2.
  float inertia() const;
  Vec2 worldCenterOfMass() const;

  Vec2 position() const;
  float rotation() const;  // degrees
  // Moves body and node at once (no sweep, contacts not pushed); wakes the body.
  void setPosition(Vec2 p);
  void setRotation(float deg);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees/s
  void setAngularVelocity(float degPerSecond);
  Vec2 pointVelocity(Vec2 worldPoint) const;

  // Forces (mass x units/s^2) and torques (mass x units^2/s^2) for the next step.
  void addForce(Vec2 force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint);
  void addTorque(float torque);
  // Immediate changes of momentum (mass x units/s).
  void addImpulse(Vec2 impulse);
  void addImpulseAtPosition(Vec2 impulse, Vec2 worldPoint);

  // Physics moves: reach the target during the next step. A kinematic body gets the
  // velocity that takes it there (so it shoves what it meets) and stops again; a
  // dynamic or static body is placed there.
  void movePosition(Vec2 target);
  void moveRotation(float deg);

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool fixedRotation() const { return fixedRotation_; }
  void setFixedRotation(bool on);
  // Continuous collision against other dynamic bodies too (bombs, rockets).
  bool bullet() const { return bullet_; }
  void setBullet(bool on);
  bool fastMover() const { return fastMover_; }
  void setFastMover(bool on);
  bool fullKinematicContacts() const { return fullKinematicContacts_; }
  void setFullKinematicContacts(bool on) {
    fullKinematicContacts_ = on;
    updateSpecial();
  }
  // Whether the body is created asleep (templates of blocks).
  bool startAwake() const { return startAwake_; }
  void setStartAwake(bool on) { startAwake_ = on; }

  bool isAwake() const;
  void wakeUp();
  void sleep();
  // Live in the simulation (node active, component enabled).
  bool simulated() const;

  // Engine plumbing.
  b2BodyId box2dBody() const { return body_; }

 protected:
  void onEnable() override;
  void onDisable() override;
  void onPoseChanged() override { pushPoseIfMoved(); }
  void onDestroy() override;

 private:
  friend class PhysicsWorld;
  friend void registerPhysicsComponents();
  friend class Collider;
  friend class Joint;

  // Creates the Box2D body if needed (disabled while the component is not live).
  b2BodyId ensureCreated();
  void release();
  void applyMass();
  void wakeNeighbours();
  void applyDamping(float& linear, float& angular) const;
  // Ends the touches of this body's colliders (before Box2D drops its contacts).
  void forgetContacts();
  // Tells the colliders and joints on the Box2D body that it goes away.
  void releaseAttachments();
  void pushPose();       // node -> body
  void pushPoseIfMoved();
  void pullPose();       // body -> node
  void pullPose(const b2Transform& xf);
  // body (at xf, from Box2D's move event) -> node unless the body is where the node
  // already shows it, within a hair (awake bodies at rest in a moving island). Only a
  // nested body's node can have moved since the pre-step sync (its parent's write-back).
  void pullPoseIfMoved(const b2Transform& xf, bool nodeMayHaveMoved);
  void applyB2Type();
  void applyMove(float dt);
  void finishMove();
  // Keeps the world's short list of bodies the step treats apart (fast movers, full
  // kinematic contacts, bodies below another body) in step with the flags.
  void updateSpecial();
  // Whether a body sits above this one in the node tree (then the write-back orders it).
  void findNesting();

  PhysicsWorld* world_ = nullptr;
  b2BodyId body_ = b2_nullBodyId;
  int32_t worldIndex_ = -1;
  int32_t specialIndex_ = -1;
  bool nested_ = false;  // a body above it in the node tree
  bool fastMover_ = false;
  uint32_t movedStamp_ = 0;  // PhysicsWorld's step stamp when Box2D last moved it
  uint32_t syncedVersion_ = 0;
  b2Transform shown_ = b2Transform_identity;  // the body's pose the node shows (Box2D units)
  bool enabledOnce_ = false;

  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  bool fixedRotation_ = false;
  bool bullet_ = false;
  bool fullKinematicContacts_ = false;
  bool startAwake_ = true;

  // State kept while no Box2D body exists, and the engine-integrated fast mover state.
  Vec2 velocity_;
  float angularVelocity_ = 0;  // degrees/s
  Vec2 fastForce_;
  float fastTorque_ = 0;

  // Pending physics moves.
  bool moveToPosition_ = false, moveToRotation_ = false, restoreVelocity_ = false, movedStatic_ = false;
  Vec2 movePosition_;
  float moveRotation_ = 0;
  Vec2 savedVelocity_;
  float savedAngularVelocity_ = 0;
};

}  // namespace engine
