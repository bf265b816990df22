#pragma once
// The 2D physics world (one per engine, over Box2D v3). All values are in world
// units (see PhysicsUnits.h for the scale to Box2D units).
//
// step() does, in order:
//   1. constant forces, effectors and pending physics moves;
//   2. node -> body sync for every body whose node pose changed (also before queries);
//   3. the Box2D step (kPhysicsSubSteps sub-steps; forces held for all);
//   4. Box2D's events: joints over their limits, contact and trigger begins and ends,
//      the bodies it moved;
//   5. overlap pass for kinematic bodies with full kinematic contacts, fast-mover sweeps;
//   6. write-back of the moved bodies' poses to their nodes, parents before children;
//   7. delivery of the buffered events;
//   8. destruction of the joints that broke.
// The frame loop simply does not call step() while the time scale is 0; queries still
// see bodies where game code has moved them.
//
// Events (contact begin/end, trigger begin, joint break) are collected while Box2D runs,
// and also when shapes are removed outside the step, and delivered after the step in the
// order they arose, each pair of colliders as two events (one per side). Several shape
// pieces of one pair of colliders count as one pair. Delivery goes to the components of
// the receiving collider's node and, if different, of its body's node, while they are
// active and enabled. Handlers may create, destroy, move and deactivate bodies freely;
// events they cause are delivered in the same batch.
// Dropped events: any event whose receiver has been destroyed, deactivated or disabled
// by an earlier handler; a trigger event also when the other collider has (a bullet
// spent on its first hit reaches nothing behind it), except that the second side of a
// hit still gets its event when the first side's own handler switched itself off.
// Contact events do not depend on the other side, so begin/end counts stay balanced; an
// end whose other collider was destroyed arrives with other/otherBody/otherNode null.
//
// Queries take a 32-bit layer mask (-1: all), include trigger colliders unless told
// otherwise, never return inactive or disabled colliders, and return colliders in
// creation order (Collider::serial); hit lists by distance. Returned lists live in a
// buffer that the next query returning a list of the same kind reuses; the overloads
// taking a vector fill the caller's own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsUnits.h"

struct b2WorldId;

namespace engine {

class Body;
class Collider;

class PhysicsWorld {
 public:
  // Each fixed step is one Box2D step of kPhysicsSubSteps (16) sub-steps with stiff
  // joints and contacts: with Box2D's defaults welded towers bend (its welds are soft).
  // At 16 sub-steps and these stiffnesses a 2-column, 30-storey welded tower kept awake
  // for 60 s creeps 0.009 units (0.02 at 100 Hz, 0.005 at 200 Hz); above 150 Hz the
  // joints of light furniture on the built-in maps spike past their break limits as
  // the map settles.
  static constexpr float kJointHertz = 150;
  static constexpr float kJointDampingRatio = 2;
  static constexpr float kContactHertz = 100;
  static constexpr float kContactDampingRatio = 10;
  static constexpr float kContactPushSpeed = 6;  // world units/s
  static constexpr float kRestitutionThreshold = 2;  // world units/s
  static constexpr Vec2 kDefaultGravity{0, -9.81f};

  struct Stats {
    int bodies = 0;        // Box2D bodies (own bodies of static colliders included)
    int awakeBodies = 0;
    int contacts = 0;
    int joints = 0;
    double box2dStepMs = 0;  // the last fixed step's b2World_Step
    double stepMs = 0;       // the last whole step()
  };

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld& current();
  static PhysicsWorld* currentOrNull();

  // World units/s^2; (0, -9.81) by default.
  Vec2 gravity() const;
  void setGravity(Vec2 g);
  // The static body that joints without a connected body hold on to (null: the world).
  void setGroundBody(Body* ground);
  Body* groundBody() const;

  void step(float dt = kPhysicsStep);
  // Node -> body sync (done by step() and every query; call it to force one).
  void syncTransforms();

  // ---- queries ----
  const std::vector<Collider*>& overlapCircleAll(Vec2 center, float radius, int32_t mask = -1,
                                                 bool includeTriggers = true);
  void overlapCircleAll(Vec2 center, float radius, int32_t mask, bool includeTriggers, std::vector<Collider*>& out);
  // The first (lowest serial) collider overlapping the circle, or null.
  Collider* overlapCircle(Vec2 center, float radius, int32_t mask = -1, bool includeTriggers = true);
  // Axis-aligned box given by two opposite corners.
  const std::vector<Collider*>& overlapBoxAll(Vec2 cornerA, Vec2 cornerB, int32_t mask = -1,
                                              bool includeTriggers = true);
  void overlapBoxAll(Vec2 cornerA, Vec2 cornerB, int32_t mask, bool includeTriggers, std::vector<Collider*>& out);
  const std::vector<Collider*>& overlapPointAll(Vec2 point, int32_t mask = -1, bool includeTriggers = true);
  // Colliders overlapping the given (live) collider, itself excluded.
  const std::vector<Collider*>& overlapColliderAll(const Collider& collider, int32_t mask = -1,
                                                   bool includeTriggers = false);
  // A box of `size` turned by `angle` degrees, swept `distance` along `direction`; hits
  // by distance. Distance 0: every collider overlapping the box, at distance 0.
  const std::vector<RaycastHit>& boxCastAll(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                            int32_t mask = -1, bool includeTriggers = true);
  // First hit along the ray (direction need not be unit length). A ray starting inside
  // or on a collider hits it at distance 0, at the origin.
  RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, int32_t mask = -1, bool includeTriggers = true);
  // Every collider along the ray (one hit each, the nearest), by distance.
  const std::vector<RaycastHit>& raycastAll(Vec2 origin, Vec2 direction, float distance, int32_t mask = -1,
                                            bool includeTriggers = true);
  // Wakes every body with a shape overlapping the box (after changing the ground).
  void wakeBodiesIn(Vec2 cornerA, Vec2 cornerB);

  const Stats& stats() const;
  // The underlying Box2D world (benchmarks, diagnostics). Box2D units.
  b2WorldId box2dWorld() const;

  // Engine plumbing for the physics components (PhysicsWorldImpl.h).
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
