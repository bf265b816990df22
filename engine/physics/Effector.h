#pragma once
// Base of PointEffector and AreaEffector. Before each physics step an effector pushes
// every dynamic body whose colliders overlap the effector's colliders: the colliders on
// its node marked usedByEffector (all colliders of the node when none is marked),
// normally triggers. Targets are filtered by `colliderMask` when useColliderMask is set,
// else by the layer matrix. Forces apply per overlapping target collider.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Body;
class Collider;
class PhysicsWorld;

enum class EffectorTarget { Body = 0, Collider = 1 };  // apply at the centre of mass / collider centre
enum class EffectorSource { Body = 0, Collider = 1 };  // the effector's body position / collider centre
enum class EffectorMode { Constant = 0, InverseLinear = 1, InverseSquared = 2 };

class Effector : public Component {
 public:
  ~Effector() override;
  int activationOrder() const override { return kJointOrder; }

  bool useColliderMask() const { return useColliderMask_; }
  void setUseColliderMask(bool on) { useColliderMask_ = on; }
  int32_t colliderMask() const { return colliderMask_; }
  void setColliderMask(int32_t m) { colliderMask_ = m; }
  float forceMagnitude() const { return forceMagnitude_; }
  void setForceMagnitude(float f) { forceMagnitude_ = f; }
  float forceVariation() const { return forceVariation_; }
  void setForceVariation(float v) { forceVariation_ = v; }
  EffectorTarget forceTarget() const { return forceTarget_; }
  void setForceTarget(EffectorTarget t) { forceTarget_ = t; }
  // Linear and angular drag applied to targets (as -drag x mass x velocity).
  float drag() const { return drag_; }
  void setDrag(float d) { drag_ = d; }
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d) { angularDrag_ = d; }
  // The magnitude is per unit of the target's mass (an acceleration): heavy and light
  // targets are moved alike.
  bool forcePerMass() const { return forcePerMass_; }
  void setForcePerMass(bool on) { forcePerMass_ = on; }

 protected:
  // The force on one target collider (world axes), given the effector collider it overlaps.
  virtual Vec2 forceOn(const Collider& effectorCollider, const Collider& target, const Body& targetBody,
                       float randomUnit) const = 0;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsWorld;
  friend void registerPhysicsComponents();
  void apply();

  PhysicsWorld* world_ = nullptr;
  int32_t worldIndex_ = -1;
  uint32_t stamp_ = 0;
  std::vector<Collider*> areas_, targets_;

 protected:
  bool useColliderMask_ = false;
  int32_t colliderMask_ = -1;
  float forceMagnitude_ = 0;
  float forceVariation_ = 0;
  EffectorTarget forceTarget_ = EffectorTarget::Collider;
  float drag_ = 0;
  float angularDrag_ = 0;
  bool forcePerMass_ = false;
};

}  // namespace engine
