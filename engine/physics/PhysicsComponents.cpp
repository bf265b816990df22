/*
 * Describes the physics components to the template system, tying each external field name to the
 * data member that holds it. Settings shared by colliders, joints and effectors sit in one helper
 * lambda per family, which each concrete type's registration calls before adding its own fields.
 * The function runs its body once; later calls return at once. The name strings are the external
 * format, so a member can be renamed freely but a string cannot.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/AreaEffector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PointEffector.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/scene/ComponentType.h"

namespace engine {

namespace {

// A field declared on a base class, registered on a derived component type.
template <class T, class B, class V>
void addBase(FieldTable<T>& f, const char* name, V B::*member) {
  // A pointer to an inherited member has the base as its class, so it is cast to the derived type
  // the table is for. The pointer is formed by the caller, which is a friend of the component
  // classes, so this helper needs no access to their private fields.
  f.add(name, static_cast<V T::*>(member));
}

}  // namespace

void registerPhysicsComponents() {
  static bool registered = false;  // types are registered once per process
  if (registered) return;
  registered = true;
  registerComponent<Body>("Body", [](FieldTable<Body>& f) {
    f.add("bodyType", &Body::type_);  // "type" names the component in templates
    f.add("mass", &Body::mass_);
    f.add("gravityScale", &Body::gravityScale_);
    f.add("linearDrag", &Body::linearDrag_);
    f.add("angularDrag", &Body::angularDrag_);
    f.add("fixedRotation", &Body::fixedRotation_);
    f.add("bullet", &Body::bullet_);
    f.add("fastMover", &Body::fastMover_);
    f.add("fullKinematicContacts", &Body::fullKinematicContacts_);
    f.add("startAwake", &Body::startAwake_);
  });

  // Generic because each FieldTable<T> is a separate type; the body is instantiated once per
  // collider type.
  auto colliderFields = [](auto& f) {
    addBase(f, "offset", &Collider::offset_);
    addBase(f, "isTrigger", &Collider::trigger_);
    addBase(f, "friction", &Collider::friction_);
    addBase(f, "bounciness", &Collider::bounciness_);
    addBase(f, "usedByEffector", &Collider::usedByEffector_);
  };
  // This lambda and the similar ones below capture local helpers by reference, so they must be run
  // before this function returns and not be kept for later.
  registerComponent<BoxCollider>("BoxCollider", [&](FieldTable<BoxCollider>& f) {
    colliderFields(f);
    f.add("size", &BoxCollider::size_);
  });
  registerComponent<CircleCollider>("CircleCollider", [&](FieldTable<CircleCollider>& f) {
    colliderFields(f);
    f.add("radius", &CircleCollider::radius_);
  });
  registerComponent<PolygonCollider>("PolygonCollider", [&](FieldTable<PolygonCollider>& f) {
    colliderFields(f);
    f.add("points", &PolygonCollider::points_);
  });
  registerComponent<EdgeCollider>("EdgeCollider", [&](FieldTable<EdgeCollider>& f) {
    colliderFields(f);
    f.add("paths", &EdgeCollider::paths_);
    // A single-chain view of paths_ for templates, computed through functions because no member
    // holds it.
    f.addAccessor<std::vector<Vec2>>(
        "points", [](const EdgeCollider& c) { return c.points(); },
        [](EdgeCollider& c, const std::vector<Vec2>& p) {  // the first chain (templates)
          // Only the first chain is replaced: paths {A, B} given points C become {C, B}, and empty
          // paths become {C}.
          if (c.paths_.empty())
            c.paths_.push_back(p);
          else
            c.paths_.front() = p;
        });
    f.add("loop", &EdgeCollider::loop_);
  });

  // Break limits that a template leaves out keep their kMaxFloat default, which Joint turns into
  // no limit at all.
  auto jointFields = [](auto& f) {
    addBase(f, "connectedBody", &Joint::connected_);
    addBase(f, "anchor", &Joint::anchor_);
    addBase(f, "breakForce", &Joint::breakForce_);
    addBase(f, "breakTorque", &Joint::breakTorque_);
    addBase(f, "enableCollision", &Joint::enableCollision_);
  };
  registerComponent<FixedJoint>("FixedJoint", [&](FieldTable<FixedJoint>& f) { jointFields(f); });
  registerComponent<HingeJoint>("HingeJoint", [&](FieldTable<HingeJoint>& f) {
    jointFields(f);
    // Bound to the members and not to the setters, so applyLimits and applyMotor do not run on
    // this route. The values reach Box2D when createJoint next reads them.
    f.add("useLimits", &HingeJoint::useLimits_);
    f.add("lowerAngle", &HingeJoint::lower_);
    f.add("upperAngle", &HingeJoint::upper_);
    f.add("useMotor", &HingeJoint::useMotor_);
    f.add("motorSpeed", &HingeJoint::motorSpeed_);
    f.add("maxMotorTorque", &HingeJoint::maxMotorTorque_);
  });

  registerComponent<ConstantForce>("ConstantForce", [](FieldTable<ConstantForce>& f) {
    f.add("force", &ConstantForce::force_);
    f.add("relativeForce", &ConstantForce::relativeForce_);
    f.add("torque", &ConstantForce::torque_);
  });

  auto effectorFields = [](auto& f) {
    addBase(f, "useColliderMask", &Effector::useColliderMask_);
    addBase(f, "colliderMask", &Effector::colliderMask_);
    addBase(f, "forceMagnitude", &Effector::forceMagnitude_);
    addBase(f, "forceVariation", &Effector::forceVariation_);
    addBase(f, "forceTarget", &Effector::forceTarget_);
    addBase(f, "drag", &Effector::drag_);
    addBase(f, "angularDrag", &Effector::angularDrag_);
    addBase(f, "forcePerMass", &Effector::forcePerMass_);
  };
  registerComponent<PointEffector>("PointEffector", [&](FieldTable<PointEffector>& f) {
    effectorFields(f);
    // The two enum fields after this one are read through the codecs in PhysicsComponents.h, as a
    // name or an integer.
    f.add("distanceScale", &PointEffector::distanceScale_);
    f.add("forceSource", &PointEffector::forceSource_);
    f.add("forceMode", &PointEffector::forceMode_);
  });
  registerComponent<AreaEffector>("AreaEffector", [&](FieldTable<AreaEffector>& f) {
    effectorFields(f);
    f.add("forceAngle", &AreaEffector::forceAngle_);
    f.add("useGlobalAngle", &AreaEffector::useGlobalAngle_);
  });
}

}  // namespace engine
