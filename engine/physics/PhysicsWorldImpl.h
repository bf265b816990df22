#pragma once
// Engine-internal state of PhysicsWorld: the Box2D world, the registered components and
// the event buffer. Included by the physics sources only.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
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

// The collider of a live shape (null for a stale id or a shape of no collider).
inline Collider* colliderOf(b2ShapeId s) {
  return b2Shape_IsValid(s) ? static_cast<Collider*>(b2Shape_GetUserData(s)) : nullptr;
}
inline Body* bodyOf(b2BodyId b) { return b2Body_IsValid(b) ? static_cast<Body*>(b2Body_GetUserData(b)) : nullptr; }

// Filter bits. Each shape's category is its layer's bit and its mask the layers it
// collides with (Layers). kQueryBit is in every mask and in no category: queries carry
// it, and a shape whose mask is kQueryBit alone (a fast mover's) collides with nothing
// yet is still found by queries.
constexpr uint64_t kQueryBit = 1ull << 63;
b2Filter filterFor(int layer, bool fastMover);
inline b2QueryFilter queryAll() { return {kQueryBit, ~0ull}; }

// Box2D's world ends about 1e5 of its units from the origin; beyond it its geometry
// loses all precision (and asserts).
constexpr float kWorldExtent = 1e5f;
inline bool inWorld(b2Vec2 p) { return std::fabs(p.x) < kWorldExtent && std::fabs(p.y) < kWorldExtent; }
inline bool finiteBox(const b2AABB& b) {
  return inWorld(b.lowerBound) && inWorld(b.upperBound) && b.lowerBound.x <= b.upperBound.x &&
         b.lowerBound.y <= b.upperBound.y;
}

// World-space outline of one shape, for overlap and cast tests.
b2ShapeProxy worldProxy(b2ShapeId s);
// The shapes touch or overlap.
bool proxiesOverlap(const b2ShapeProxy& a, const b2ShapeProxy& b);
// `moving` swept by `delta` against the still `target`: the first touch as a fraction of delta.
b2CastOutput castProxy(const b2ShapeProxy& target, const b2ShapeProxy& moving, b2Vec2 delta);

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  // Registration in a world list with O(1) removal (T has `int32_t worldIndex_`).
  template <class T>
  void addTo(std::vector<T*>& list, T* x) {
    x->worldIndex_ = static_cast<int32_t>(list.size());
    list.push_back(x);
  }
  template <class T>
  void removeFrom(std::vector<T*>& list, T* x) {
    int32_t i = x->worldIndex_;
    if (i < 0 || i >= static_cast<int32_t>(list.size()) || list[i] != x) return;
    list[i] = list.back();
    list[i]->worldIndex_ = i;
    list.pop_back();
    x->worldIndex_ = -1;
  }

  // Pair bookkeeping shared by Box2D's events, the kinematic pass and sweeps. Several
  // shapes of one pair of colliders count as one pair.
  void touchBegan(Collider* a, Collider* b, bool trigger, Vec2 relativeVelocityAB);
  void touchEnded(Collider* a, Collider* b);
  void pairBegan(Collider* a, Collider* b, Vec2 relativeVelocityAB);
  void pairEnded(Collider* a, Collider* b);
  void pushTriggerPair(Collider* a, Collider* b);
  // Forgets the overlaps of a collider whose shapes go away (ends for solid pairs).
  void forgetCollider(Collider* c);

  // Step phases.
  void applyForcesAndMoves(PhysicsWorld& owner, float dt);
  void readEvents();
  void kinematicPass();
  void fastMoverSweeps(float dt);
  void finishMoves();
  void writeBack();
  void dispatch();
  void destroyBrokenJoints();

  // Query helpers (PhysicsQueries.cpp).
  bool passes(const Collider* c, int32_t mask, bool includeTriggers) const;
  void overlapProxy(const b2ShapeProxy& proxy, int32_t mask, bool includeTriggers, const Collider* exclude,
                    std::vector<Collider*>& out);
  void insideHits(Vec2 origin, Vec2 dir, int32_t mask, bool includeTriggers, std::vector<RaycastHit>& out);
  // Calls fn(shapeId) for every shape whose bounds overlap `box` until fn returns false.
  // Boxes that are not finite or reach beyond Box2D's world (a view at the float
  // limits) find nothing.
  template <class F>
  void queryBox(const b2AABB& box, F fn) {
    if (!finiteBox(box)) return;
    auto cb = [](b2ShapeId s, void* ctx) -> bool { return (*static_cast<F*>(ctx))(s); };
    b2World_OverlapAABB(world, b2Pos_zero, box, queryAll(), cb, &fn);
  }

  b2BodyId groundB2();
  // Wakes what touches or is jointed to `body` (before a shape or the body goes).
  static void wakeAround(b2BodyId body);

  b2WorldId world = b2_nullWorldId;
  b2BodyId worldBody = b2_nullBodyId;  // a static anchor for joints held by "the world"
  Ref<Body> ground;

  std::vector<Body*> bodies;
  std::vector<Body*> specialBodies;  // see Body::updateSpecial
  std::vector<Collider*> colliders;
  std::vector<Collider*> solidLoopColliders;  // with closed chains: found inside by queries
  std::vector<Joint*> joints;
  // What syncTransforms last saw of the scene's pose epoch.
  uint64_t syncedPoseEpoch = ~0ull;
  // Colliders and joints that could not be made yet (their body is missing or not
  // created): retried at each sync.
  template <class T>
  void markPending(std::vector<T*>& list, T* x) {
    if (x->pending_) return;
    x->pending_ = true;
    list.push_back(x);
  }
  template <class T>
  void forgetPending(std::vector<T*>& list, T* x) {
    if (!x->pending_) return;
    x->pending_ = false;
    for (T*& p : list)
      if (p == x) p = nullptr;
  }
  std::vector<Collider*> pendingColliders, pendingCollidersScratch;
  std::vector<Joint*> pendingJoints, pendingJointsScratch;
  std::vector<ConstantForce*> forces;
  std::vector<Effector*> effectors;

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
  // Bodies Box2D moved in the last step, with the pose its move event gave.
  struct Moved {
    Body* body;
    b2Transform xf;
  };
  std::vector<Moved> moved;

  // Scratch for write-back ordering.
  struct Ordered {
    int depth;
    Body* body;
    b2Transform xf;
  };
  std::vector<Ordered> order, orderSorted;
  std::vector<int> depthCount;

  // Query buffers.
  uint32_t queryStamp = 0;
  uint32_t moveStamp = 0;
  std::vector<Collider*> overlapResult;
  std::vector<RaycastHit> hitResult, hitScratch;

  Random random{0x6b657374u};
  uint32_t effectorStamp = 0;
  Stats stats;
};

}  // namespace engine
