#pragma once
// Engine-internal state of PhysicsWorld: the Box2D world, its callbacks, the registered
// components and the event buffer. Included by the physics sources only.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"

namespace engine {

class ConstantForce;
class Effector;
class Joint;

struct PhysicsEvent {
  enum class Kind : uint8_t { ContactBegin, ContactEnd, TriggerBegin, JointBreak };
  Kind kind = Kind::ContactBegin;
  Ref<Collider> receiver;
  Ref<Collider> other;
  Ref<Joint> joint;
  Vec2 relativeVelocity;
  bool secondOfPair = false;  // the other side's event of the same hit
};

// Collider serials of a pair, smaller first.
inline uint64_t pairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

inline Collider* colliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline Body* bodyOf(const b2Body* b) { return reinterpret_cast<Body*>(const_cast<b2Body*>(b)->GetUserData().pointer); }

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
  Impl();
  ~Impl() override;

  // Registration in a world list with O(1) removal (T has `int32_t worldIndex_`).
  template <class T>
  static void addTo(std::vector<T*>& list, T* x) {
    x->worldIndex_ = static_cast<int32_t>(list.size());
    list.push_back(x);
  }
  template <class T>
  static void removeFrom(std::vector<T*>& list, T* x) {
    int32_t i = x->worldIndex_;
    if (i < 0 || i >= static_cast<int32_t>(list.size()) || list[i] != x) return;
    list[i] = list.back();
    list[i]->worldIndex_ = i;
    list.pop_back();
    x->worldIndex_ = -1;
  }

  // Box2D callbacks.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;

  // Pair bookkeeping shared by Box2D contacts, the kinematic pass and sweeps.
  void pairBegan(Collider* a, Collider* b, Vec2 relativeVelocityAB);
  void pairEnded(Collider* a, Collider* b);
  void pushTriggerPair(Collider* a, Collider* b);
  // Forgets the overlaps of a collider whose shape goes away (ends for solid pairs).
  void forgetCollider(Collider* c);

  // Step phases.
  void applyForcesAndMoves(PhysicsWorld& owner, float dt);
  void checkJointBreaks(float dt);
  void kinematicPass();
  void fastMoverSweeps(float dt);
  void finishMoves();
  void writeBack();
  void dispatch();
  void destroyBrokenJoints();

  // Query helpers (PhysicsQueries.cpp).
  bool passes(const Collider* c, int32_t mask, bool includeTriggers) const;
  void overlapShape(const b2Shape& shape, const b2Transform& xf, int32_t mask, bool includeTriggers,
                    const Collider* exclude, std::vector<Collider*>& out);
  static bool testOverlap(const b2Shape& shape, const b2Transform& xf, const b2AABB& box, const Collider& c);
  static bool fixturesOverlap(const b2Fixture* a, const b2Fixture* b);
  void insideHits(Vec2 origin, Vec2 dir, int32_t mask, bool includeTriggers, std::vector<RaycastHit>& out);

  b2Body* groundB2();

  b2World world;
  b2Body* worldBody = nullptr;  // a static anchor for joints held by "the world"
  Ref<Body> ground;

  std::vector<Body*> bodies;
  std::vector<Collider*> colliders;
  std::vector<Joint*> joints;
  std::vector<ConstantForce*> forces;
  std::vector<Effector*> effectors;

  struct PairState {
    int count = 0;
  };
  std::unordered_map<uint64_t, PairState> pairs;  // Box2D-reported touching pairs

  // Pairs found by the kinematic pass (sorted by key).
  struct KinematicPair {
    uint64_t key;
    Collider* a;
    Collider* b;
    bool trigger;
    bool operator<(const KinematicPair& o) const { return key < o.key; }
  };
  std::vector<KinematicPair> kinematicPairs, kinematicScratch;

  // What each fast mover's colliders overlapped at the end of the last step.
  struct FastOverlap {
    Collider* mover;
    Collider* other;
  };
  std::vector<FastOverlap> fastOverlaps, fastScratch;
  struct SweepHit {
    float lambda;
    Collider* mover;
    Collider* other;
  };
  std::vector<SweepHit> sweepHits;

  std::vector<PhysicsEvent> events;
  bool dispatching = false;
  std::vector<Ref<Joint>> broken;
  std::vector<Ref<Body>> pendingMoves, restoreMoves;

  // Scratch for write-back ordering.
  struct Ordered {
    int depth;
    Body* body;
  };
  std::vector<Ordered> order, orderSorted;
  std::vector<int> depthCount;

  // Query buffers.
  uint32_t queryStamp = 0;
  std::vector<Collider*> overlapResult;
  std::vector<RaycastHit> hitResult, hitScratch;

  float lastInvDt = kPhysicsSubSteps / kPhysicsStep;  // of the last Box2D step
  Random random{0x6b657374u};
  uint32_t effectorStamp = 0;
  Stats stats;
};

// Query callback collecting each collider once per query (per-collider stamp).
template <class F>
struct QueryFn : b2QueryCallback {
  F fn;
  explicit QueryFn(F f) : fn(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
};
template <class F>
QueryFn<F> makeQuery(F f) {
  return QueryFn<F>(std::move(f));
}

}  // namespace engine
