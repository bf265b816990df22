#pragma once
// Registration of the physics components for templates, and the field codecs of the
// physics enums (names or integers in JSON):
//   Body             bodyType ("dynamic" | "kinematic" | "static"), mass, gravityScale,
//                    linearDrag, angularDrag, fixedRotation, bullet, fastMover,
//                    fullKinematicContacts, startAwake
//   BoxCollider      size; CircleCollider radius; PolygonCollider points;
//   EdgeCollider     points, loop
//                    (all colliders: offset, isTrigger, friction, bounciness, usedByEffector)
//   FixedJoint       connectedBody (node path), anchor, breakForce, breakTorque, enableCollision
//   HingeJoint       the same + useLimits, lowerAngle, upperAngle, useMotor, motorSpeed,
//                    maxMotorTorque
//   ConstantForce    force, relativeForce, torque
//   PointEffector    distanceScale, forceSource ("body" | "collider"),
//                    forceMode ("constant" | "inverseLinear" | "inverseSquared")
//   AreaEffector     forceAngle, useGlobalAngle
//                    (both effectors: useColliderMask, colliderMask, forceMagnitude,
//                    forceVariation, forceTarget ("body" | "collider"), drag, angularDrag)
#include "engine/physics/Body.h"
#include "engine/physics/Effector.h"
#include "engine/scene/EnumCodec.h"

namespace engine {

void registerPhysicsComponents();

// Enum fields read from a name (case-insensitive) or an integer.
KESTRUNE_NAMED_ENUM(BodyType, {"dynamic", BodyType::Dynamic}, {"kinematic", BodyType::Kinematic},
                    {"static", BodyType::Static});
KESTRUNE_NAMED_ENUM(EffectorTarget, {"body", EffectorTarget::Body}, {"collider", EffectorTarget::Collider},
                    {"rigidbody", EffectorTarget::Body});
KESTRUNE_NAMED_ENUM(EffectorSource, {"body", EffectorSource::Body}, {"collider", EffectorSource::Collider},
                    {"rigidbody", EffectorSource::Body});
KESTRUNE_NAMED_ENUM(EffectorMode, {"constant", EffectorMode::Constant}, {"inverseLinear", EffectorMode::InverseLinear},
                    {"inverseSquared", EffectorMode::InverseSquared});

}  // namespace engine
