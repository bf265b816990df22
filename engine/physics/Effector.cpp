/*
 * Keeps enabled effectors in the world's list and, on apply(), pushes the dynamic bodies
 * overlapping their areas. For each area it first gathers the target colliders through a box query
 * and an exact overlap test, and only then applies forces and drag. The subclass supplies the
 * force through forceOn(); mass scaling, point of application and drag are handled here.
 */
#include "engine/physics/Effector.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace engine {

using namespace b2conv;

Effector::~Effector() { onDisable(); }

void Effector::onEnable() {
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (world_ && worldIndex_ < 0) world_->impl().addTo(world_->impl().effectors, this);
}

void Effector::onDisable() {
  if (world_) world_->impl().removeFrom(world_->impl().effectors, this);
}

void Effector::apply() {
  auto& m = world_->impl();
  areas_.clear();
  bool anyMarked = false;
  // Needs its own pass, since one mark excludes unmarked colliders listed before it. A marked
  // collider without a shape does not count.
  for (auto& c : node()->components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->usedByEffector() && col->hasShape()) anyMarked = true;
  for (auto& c : node()->components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->hasShape() && (!anyMarked || col->usedByEffector()))
      areas_.push_back(col);

  for (Collider* area : areas_) {
    targets_.clear();
    // A fresh stamp per area lists a target once however many shapes overlap, yet lets another
    // area push it again.
    const uint32_t stamp = ++m.queryStamp;
    const int areaLayer = area->node()->layer();
    const b2BodyId areaBody = area->box2dBody();
    for (b2ShapeId fa : area->shapes()) {
      if (!b2Shape_IsValid(fa)) continue;
      b2ShapeProxy pa = worldProxy(fa);
      m.queryBox(b2Shape_GetAABB(fa), [&](b2ShapeId g) {
        b2BodyId gb = b2Shape_GetBody(g);
        if (same(gb, areaBody) || b2Body_GetType(gb) != b2_dynamicBody || !b2Body_IsEnabled(gb)) return true;
        Collider* t = colliderOf(g);
        if (!t || t->queryStamp_ == stamp) return true;
        Body* tb = bodyOf(gb);
        if (!tb || tb->fastMover()) return true;
        const int layer = t->node()->layer();
        // One bit per layer: a mask of 5 accepts layers 0 and 2.
        bool layerOk = useColliderMask_ ? ((static_cast<uint32_t>(colliderMask_) >> layer) & 1u) != 0
                                        : Layers::collides(areaLayer, layer);
        if (!layerOk) return true;
        for (b2ShapeId fb : t->shapes())
          if (b2Shape_IsValid(fb) && proxiesOverlap(pa, worldProxy(fb))) {
            t->queryStamp_ = stamp;
            targets_.push_back(t);
            break;
          }
        return true;
      });
    }
    // A body with two overlapping colliders appears twice here and receives both force and drag
    // twice.
    for (Collider* t : targets_) {
      Body* tb = t->attachedBody();
      if (!tb || !tb->simulated()) continue;
      // No random number is drawn when variation is zero.
      float r = forceVariation_ != 0 ? m.random.range(-1.0f, 1.0f) : 0.0f;
      Vec2 f = forceOn(*area, *t, *tb, r);
      if (forcePerMass_) f = f * tb->mass();
      if (forceTarget_ == EffectorTarget::Collider)
        tb->addForceAtPosition(f, t->center());
      else
        tb->addForce(f);
      // Scaling by mass makes the slowdown independent of it: drag 2 at speed 3 decelerates by 6.
      if (drag_ != 0) tb->addForce(tb->velocity() * (-drag_ * tb->mass()));
      if (angularDrag_ != 0) tb->addTorque(-angularDrag_ * tb->inertia() * radians(tb->angularVelocity()));
    }
  }
}

}  // namespace engine
