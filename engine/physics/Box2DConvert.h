#pragma once
// Conversions between world units and Box2D units (engine-internal; see PhysicsUnits.h),
// and small helpers over Box2D's ids.
#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsUnits.h"

namespace engine::b2conv {

inline b2Vec2 toB2(Vec2 v) { return {v.x * kBox2DScale, v.y * kBox2DScale}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x * kWorldPerBox2D, v.y * kWorldPerBox2D}; }
inline float lengthToB2(float l) { return l * kBox2DScale; }
inline float lengthFromB2(float l) { return l * kWorldPerBox2D; }
// Forces and impulses scale like lengths (mass is unchanged).
inline b2Vec2 forceToB2(Vec2 f) { return toB2(f); }
inline Vec2 forceFromB2(b2Vec2 f) { return fromB2(f); }
inline float forceToB2(float f) { return f * kBox2DScale; }
// Torques and rotational inertia scale with length squared.
inline float torqueToB2(float t) { return t * kBox2DScale * kBox2DScale; }
inline float torqueFromB2(float t) { return t * kWorldPerBox2D * kWorldPerBox2D; }
inline float radians(float deg) { return deg * kDeg2Rad; }
inline float degrees(float rad) { return rad * kRad2Deg; }

inline bool same(b2BodyId a, b2BodyId b) { return B2_ID_EQUALS(a, b); }
inline bool same(b2ShapeId a, b2ShapeId b) { return B2_ID_EQUALS(a, b); }
inline bool same(b2JointId a, b2JointId b) { return B2_ID_EQUALS(a, b); }

}  // namespace engine::b2conv
