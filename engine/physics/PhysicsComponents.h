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
#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "engine/physics/Body.h"
#include "engine/physics/Effector.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

void registerPhysicsComponents();

// Enum fields read from a name (case-insensitive) or an integer.
template <class E, size_t N>
struct NamedEnumCodec {
  using Names = std::array<std::pair<const char*, E>, N>;
  static bool read(const Names& names, const nlohmann::json& j, E& v, std::string& err) {
    if (j.is_number_integer()) {
      int i = j.get<int>();
      for (auto& [name, value] : names)
        if (static_cast<int>(value) == i) {
          v = value;
          return true;
        }
    } else if (j.is_string()) {
      std::string s = j.get<std::string>();
      for (auto& [name, value] : names) {
        std::string n = name;
        if (n.size() == s.size() && std::equal(n.begin(), n.end(), s.begin(), [](char a, char b) {
              return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
          v = value;
          return true;
        }
      }
    }
    err = "expected one of";
    for (auto& [name, value] : names) err += std::string(" \"") + name + "\"";
    return false;
  }
  static nlohmann::json write(const Names& names, E v) {
    for (auto& [name, value] : names)
      if (value == v) return name;
    return static_cast<int>(v);
  }
};

#define KESTRUNE_NAMED_ENUM_CODEC(E, N, ...)                                                       \
  template <>                                                                                      \
  struct FieldCodec<E, void> {                                                                     \
    static constexpr NamedEnumCodec<E, N>::Names names{{__VA_ARGS__}};                             \
    static bool read(const nlohmann::json& j, E& v, FieldReadContext&, std::string& err) {         \
      return NamedEnumCodec<E, N>::read(names, j, v, err);                                         \
    }                                                                                              \
    static void remap(E&, const RemapTable&) {}                                                    \
    static nlohmann::json write(const E& v) { return NamedEnumCodec<E, N>::write(names, v); }      \
  }

KESTRUNE_NAMED_ENUM_CODEC(BodyType, 3, {"dynamic", BodyType::Dynamic}, {"kinematic", BodyType::Kinematic},
                          {"static", BodyType::Static});
KESTRUNE_NAMED_ENUM_CODEC(EffectorTarget, 3, {"body", EffectorTarget::Body}, {"collider", EffectorTarget::Collider},
                          {"rigidbody", EffectorTarget::Body});
KESTRUNE_NAMED_ENUM_CODEC(EffectorSource, 3, {"body", EffectorSource::Body}, {"collider", EffectorSource::Collider},
                          {"rigidbody", EffectorSource::Body});
KESTRUNE_NAMED_ENUM_CODEC(EffectorMode, 3, {"constant", EffectorMode::Constant},
                          {"inverseLinear", EffectorMode::InverseLinear},
                          {"inverseSquared", EffectorMode::InverseSquared});

#undef KESTRUNE_NAMED_ENUM_CODEC

}  // namespace engine
