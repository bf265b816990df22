#pragma once
// Pushes targets away from (positive magnitude) or pulls them toward (negative) a source
// point: F = (magnitude + variation x rand[-1, 1]) x {1, 1/d, 1/d^2} by mode, with
// d = distance x distanceScale (not less than 0.1, which bounds the inverse modes).
#include "engine/physics/Effector.h"

namespace engine {

class PointEffector : public Effector {
 public:
  float distanceScale() const { return distanceScale_; }
  void setDistanceScale(float s) { distanceScale_ = s; }
  EffectorSource forceSource() const { return forceSource_; }
  void setForceSource(EffectorSource s) { forceSource_ = s; }
  EffectorMode forceMode() const { return forceMode_; }
  void setForceMode(EffectorMode m) { forceMode_ = m; }

 protected:
  Vec2 forceOn(const Collider& effectorCollider, const Collider& target, const Body& targetBody,
               float randomUnit) const override;

 private:
  friend void registerPhysicsComponents();
  float distanceScale_ = 1;
  EffectorSource forceSource_ = EffectorSource::Collider;
  EffectorMode forceMode_ = EffectorMode::Constant;
};

}  // namespace engine
