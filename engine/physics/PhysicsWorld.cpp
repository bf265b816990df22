#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Effector.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"

namespace engine {

using namespace b2conv;

namespace {
PhysicsWorld* gWorld = nullptr;
using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }
}  // namespace

// ---- Impl: Box2D callbacks and bookkeeping ----

PhysicsWorld::Impl::Impl() : world(toB2(kDefaultGravity)) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  world.SetDestructionListener(this);
  world.SetAllowSleeping(true);
  world.SetAutoClearForces(false);  // forces hold for all sub-steps of a fixed step
  b2BodyDef def;
  def.type = b2_staticBody;
  worldBody = world.CreateBody(&def);
}

PhysicsWorld::Impl::~Impl() = default;

b2Body* PhysicsWorld::Impl::groundB2() {
  if (Body* g = ground.get())
    if (b2Body* b = g->ensureCreated()) return b;
  return worldBody;
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* a = colliderOf(fa);
  Collider* b = colliderOf(fb);
  if (!a || !b) return;
  PairState& st = pairs[pairKey(a->serial(), b->serial())];
  if (st.count++ > 0) return;
  if (fa->IsSensor() || fb->IsSensor()) {
    pushTriggerPair(a, b);
    return;
  }
  // Called before the solver: these are the approach velocities.
  Vec2 rel = fromB2(fa->GetBody()->GetLinearVelocity() - fb->GetBody()->GetLinearVelocity());
  pairBegan(a, b, rel);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* a = colliderOf(fa);
  Collider* b = colliderOf(fb);
  if (!a || !b) return;
  auto it = pairs.find(pairKey(a->serial(), b->serial()));
  if (it == pairs.end()) return;
  if (--it->second.count > 0) return;
  pairs.erase(it);
  if (!fa->IsSensor() && !fb->IsSensor()) pairEnded(a, b);
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider* a = colliderOf(fa);
  Collider* b = colliderOf(fb);
  if (!a || !b) return true;
  // Fast movers report their hits from their sweeps.
  Body* ba = bodyOf(fa->GetBody());
  Body* bb = bodyOf(fb->GetBody());
  if ((ba && ba->fastMover()) || (bb && bb->fastMover())) return false;
  return Layers::collides(a->node()->layer(), b->node()->layer());
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint) {
  if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->jointGone();
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture) {
  if (Collider* c = colliderOf(fixture)) c->fixtureGone(fixture);
}

void PhysicsWorld::Impl::pairBegan(Collider* a, Collider* b, Vec2 relAB) {
  PhysicsEvent e;
  e.kind = PhysicsEvent::Kind::ContactBegin;
  e.receiver = a;
  e.other = b;
  e.relativeVelocity = relAB;
  events.push_back(e);
  e.receiver = b;
  e.other = a;
  e.relativeVelocity = -relAB;
  e.secondOfPair = true;
  events.push_back(std::move(e));
}

void PhysicsWorld::Impl::pairEnded(Collider* a, Collider* b) {
  PhysicsEvent e;
  e.kind = PhysicsEvent::Kind::ContactEnd;
  e.receiver = a;
  e.other = b;
  events.push_back(e);
  e.receiver = b;
  e.other = a;
  events.push_back(std::move(e));
}

void PhysicsWorld::Impl::pushTriggerPair(Collider* a, Collider* b) {
  PhysicsEvent e;
  e.kind = PhysicsEvent::Kind::TriggerBegin;
  e.receiver = a;
  e.other = b;
  events.push_back(e);
  e.receiver = b;
  e.other = a;
  e.secondOfPair = true;
  events.push_back(std::move(e));
}

void PhysicsWorld::Impl::forgetCollider(Collider* c) {
  if (!kinematicPairs.empty()) {
    auto keep = kinematicPairs.begin();
    for (auto& p : kinematicPairs) {
      if (p.a == c || p.b == c) {
        if (!p.trigger) pairEnded(p.a, p.b);
      } else {
        *keep++ = p;
      }
    }
    kinematicPairs.erase(keep, kinematicPairs.end());
  }
  if (!fastOverlaps.empty())
    fastOverlaps.erase(std::remove_if(fastOverlaps.begin(), fastOverlaps.end(),
                                      [c](const FastOverlap& o) { return o.mover == c || o.other == c; }),
                       fastOverlaps.end());
}

// ---- step phases ----

void PhysicsWorld::Impl::applyForcesAndMoves(PhysicsWorld& owner, float dt) {
  for (size_t i = 0; i < forces.size(); ++i) forces[i]->apply();
  if (!effectors.empty()) owner.syncTransforms();  // effectors look for what overlaps them now
  for (size_t i = 0; i < effectors.size(); ++i) effectors[i]->apply();
  for (size_t i = 0; i < pendingMoves.size(); ++i)
    if (Body* b = pendingMoves[i].get()) b->applyMove(dt);
  pendingMoves.clear();
}

void PhysicsWorld::Impl::checkJointBreaks(float dt) {
  const float invDt = 1.0f / dt;
  for (Joint* j : joints) {
    b2Joint* bj = j->joint_;
    if (!bj || j->breakQueued_) continue;
    const bool byForce = j->breakForce_ < kMaxFloat && std::isfinite(j->breakForce_);
    const bool byTorque = j->breakTorque_ < kMaxFloat && std::isfinite(j->breakTorque_);
    if (!byForce && !byTorque) continue;
    b2Body* a = bj->GetBodyA();
    b2Body* b = bj->GetBodyB();
    if (!a->IsEnabled() || !b->IsEnabled() || (!a->IsAwake() && !b->IsAwake())) continue;  // not solved
    float force = forceFromB2(bj->GetReactionForce(invDt)).length();
    float torque = std::fabs(torqueFromB2(bj->GetReactionTorque(invDt)));
    if ((byForce && force > j->breakForce_) || (byTorque && torque > j->breakTorque_)) {
      j->breakQueued_ = true;
      broken.emplace_back(j);
      PhysicsEvent e;
      e.kind = PhysicsEvent::Kind::JointBreak;
      e.joint = j;
      events.push_back(std::move(e));
    }
  }
}

bool PhysicsWorld::Impl::fixturesOverlap(const b2Fixture* a, const b2Fixture* b) {
  const b2Shape* sa = a->GetShape();
  const b2Shape* sb = b->GetShape();
  const b2Transform& xa = a->GetBody()->GetTransform();
  const b2Transform& xb = b->GetBody()->GetTransform();
  for (int32 i = 0; i < sa->GetChildCount(); ++i) {
    b2AABB boxA;
    sa->ComputeAABB(&boxA, xa, i);
    for (int32 k = 0; k < sb->GetChildCount(); ++k) {
      b2AABB boxB;
      sb->ComputeAABB(&boxB, xb, k);
      if (b2TestOverlap(boxA, boxB) && b2TestOverlap(sa, i, sb, k, xa, xb)) return true;
    }
  }
  return false;
}

void PhysicsWorld::Impl::kinematicPass() {
  kinematicScratch.clear();
  for (Body* body : bodies) {
    if (!body->fullKinematicContacts_ || body->fastMover_ || !body->simulated()) continue;
    b2Body* kb = body->body_;
    if (kb->GetType() == b2_dynamicBody) continue;  // Box2D reports those pairs itself
    for (b2Fixture* f = kb->GetFixtureList(); f; f = f->GetNext()) {
      Collider* a = colliderOf(f);
      if (!a) continue;
      for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, kb->GetTransform(), child);
        auto query = makeQuery([&](b2Fixture* g) {
          b2Body* gb = g->GetBody();
          if (gb == kb || gb->GetType() == b2_dynamicBody || !gb->IsEnabled()) return true;
          Collider* c = colliderOf(g);
          if (!c || c == a) return true;
          if (Body* other = bodyOf(gb); other && other->fastMover()) return true;
          if (!Layers::collides(a->node()->layer(), c->node()->layer())) return true;
          if (!fixturesOverlap(f, g)) return true;
          bool first = a->serial() < c->serial();
          kinematicScratch.push_back({pairKey(a->serial(), c->serial()), first ? a : c, first ? c : a,
                                      f->IsSensor() || g->IsSensor()});
          return true;
        });
        world.QueryAABB(&query, box);
      }
    }
  }
  std::sort(kinematicScratch.begin(), kinematicScratch.end());
  kinematicScratch.erase(std::unique(kinematicScratch.begin(), kinematicScratch.end(),
                                     [](const KinematicPair& x, const KinematicPair& y) { return x.key == y.key; }),
                         kinematicScratch.end());
  // Diff with the previous pass: begins for new pairs, ends for vanished solid pairs.
  size_t i = 0, k = 0;
  while (i < kinematicPairs.size() || k < kinematicScratch.size()) {
    if (k == kinematicScratch.size() || (i < kinematicPairs.size() && kinematicPairs[i].key < kinematicScratch[k].key)) {
      const auto& p = kinematicPairs[i++];
      if (!p.trigger) pairEnded(p.a, p.b);
    } else if (i == kinematicPairs.size() || kinematicScratch[k].key < kinematicPairs[i].key) {
      const auto& p = kinematicScratch[k++];
      if (p.trigger) {
        pushTriggerPair(p.a, p.b);
      } else {
        b2Body* ba = p.a->box2dBody();
        b2Body* bb = p.b->box2dBody();
        Vec2 rel = ba && bb ? fromB2(ba->GetLinearVelocity() - bb->GetLinearVelocity()) : Vec2{};
        pairBegan(p.a, p.b, rel);
      }
    } else {
      ++i;
      ++k;
    }
  }
  kinematicPairs.swap(kinematicScratch);
}

void PhysicsWorld::Impl::fastMoverSweeps(float dt) {
  std::vector<SweepHit>& hits = sweepHits;
  for (size_t bi = 0; bi < bodies.size(); ++bi) {
    Body* body = bodies[bi];
    if (!body->fastMover_ || !body->simulated()) continue;
    b2Body* mb = body->body_;
    // Integrate the engine-moved velocity.
    Vec2 v = body->velocity_;
    float w = body->angularVelocity_;
    if (body->type_ == BodyType::Dynamic) {
      float m = body->mass_ > 0 ? body->mass_ : 1e-3f;
      v += (fromB2(world.GetGravity()) * body->gravityScale_ + body->fastForce_ / m) * dt;
      v *= 1.0f / (1.0f + dt * body->linearDrag_);
      w *= 1.0f / (1.0f + dt * body->angularDrag_);
    } else if (body->type_ == BodyType::Static) {
      v = {};
      w = 0;
    }
    body->fastForce_ = {};
    body->fastTorque_ = 0;
    body->velocity_ = v;
    body->angularVelocity_ = w;
    const b2Transform xf0 = mb->GetTransform();
    const b2Vec2 delta = toB2(v * dt);
    const float angle1 = mb->GetAngle() + radians(w * dt);
    const b2Transform xf1(xf0.p + delta, b2Rot(angle1));

    hits.clear();
    fastScratch.clear();
    for (b2Fixture* f = mb->GetFixtureList(); f; f = f->GetNext()) {
      Collider* mover = colliderOf(f);
      if (!mover) continue;
      const b2Shape* shape = f->GetShape();
      for (int32 child = 0; child < shape->GetChildCount(); ++child) {
        b2AABB a0, a1;
        shape->ComputeAABB(&a0, xf0, child);
        shape->ComputeAABB(&a1, xf1, child);
        b2AABB swept;
        swept.Combine(a0, a1);
        b2DistanceProxy moverProxy;
        moverProxy.Set(shape, child);
        auto query = makeQuery([&](b2Fixture* g) {
          b2Body* gb = g->GetBody();
          if (gb == mb || !gb->IsEnabled()) return true;
          Collider* c = colliderOf(g);
          if (!c) return true;
          if (Body* ob = bodyOf(gb); ob && ob->fastMover()) return true;
          if (!Layers::collides(mover->node()->layer(), c->node()->layer())) return true;
          const b2Shape* gs = g->GetShape();
          const b2Transform& xg = gb->GetTransform();
          for (int32 k = 0; k < gs->GetChildCount(); ++k) {
            b2AABB gbox;
            gs->ComputeAABB(&gbox, xg, k);
            if (!b2TestOverlap(gbox, swept)) continue;
            float lambda = -1;
            if (b2TestOverlap(shape, child, gs, k, xf0, xg)) {
              lambda = 0;
            } else if (delta.LengthSquared() > 0) {
              b2ShapeCastInput in;
              in.proxyA.Set(gs, k);
              in.proxyB = moverProxy;
              in.transformA = xg;
              in.transformB = xf0;
              in.translationB = delta;
              b2ShapeCastOutput out;
              if (b2ShapeCast(&out, &in)) lambda = out.lambda;
            }
            if (lambda >= 0 && lambda <= 1) hits.push_back({lambda, mover, c});
            if (b2TestOverlap(gbox, a1) && b2TestOverlap(shape, child, gs, k, xf1, xg)) fastScratch.push_back({mover, c});
          }
          return true;
        });
        world.QueryAABB(&query, swept);
      }
    }
    // Trigger-begin in path order, once per pair, not for pairs already overlapping.
    std::sort(hits.begin(), hits.end(), [](const SweepHit& x, const SweepHit& y) {
      if (x.lambda != y.lambda) return x.lambda < y.lambda;
      return x.other->serial() < y.other->serial();
    });
    for (size_t h = 0; h < hits.size(); ++h) {
      const SweepHit& hit = hits[h];
      bool seen = false;
      for (size_t p = 0; p < h && !seen; ++p) seen = hits[p].mover == hit.mover && hits[p].other == hit.other;
      for (const FastOverlap& o : fastOverlaps) seen = seen || (o.mover == hit.mover && o.other == hit.other);
      if (seen) continue;
      pushTriggerPair(hit.mover, hit.other);
    }
    // Replace this mover's overlap set.
    fastOverlaps.erase(std::remove_if(fastOverlaps.begin(), fastOverlaps.end(),
                                      [mb](const FastOverlap& o) { return o.mover->box2dBody() == mb; }),
                       fastOverlaps.end());
    for (const FastOverlap& o : fastScratch) {
      bool dup = false;
      for (const FastOverlap& x : fastOverlaps) dup = dup || (x.mover == o.mover && x.other == o.other);
      if (!dup) fastOverlaps.push_back(o);
    }
    mb->SetTransform(xf1.p, angle1);
  }
}

void PhysicsWorld::Impl::finishMoves() {
  for (auto& r : restoreMoves)
    if (Body* b = r.get()) b->finishMove();
  restoreMoves.clear();
}

void PhysicsWorld::Impl::writeBack() {
  // Parents before children: bucket the bodies by depth in the node tree.
  order.clear();
  int maxDepth = 0;
  int awake = 0;
  for (Body* b : bodies) {
    if (!b->body_ || !b->isActiveAndEnabled()) continue;
    b2Body* bb = b->body_;
    if (bb->GetType() == b2_staticBody && !b->fastMover_) continue;
    if (bb->IsAwake()) ++awake;
    int depth = 0;
    for (const Node* p = b->node()->parent(); p; p = p->parent()) ++depth;
    maxDepth = std::max(maxDepth, depth);
    order.push_back({depth, b});
  }
  stats.awakeBodies = awake;
  depthCount.assign(maxDepth + 2, 0);
  for (const Ordered& o : order) ++depthCount[o.depth + 1];
  for (int d = 1; d <= maxDepth + 1; ++d) depthCount[d] += depthCount[d - 1];
  orderSorted.resize(order.size());
  for (const Ordered& o : order) orderSorted[depthCount[o.depth]++] = o;
  for (const Ordered& o : orderSorted) {
    Body* b = o.body;
    b2Body* bb = b->body_;
    if (b->fastMover_ || bb->IsAwake()) {
      b->pullPose();
    } else if (bb->GetType() == b2_dynamicBody && b->node()->poseVersion() != b->syncedVersion_) {
      b->pullPose();  // a sleeping body dragged along by its parent's write-back
    }
  }
}

void PhysicsWorld::Impl::dispatch() {
  if (dispatching) return;
  dispatching = true;
  // Handlers may append events (shapes removed inside a handler): same batch.
  bool firstSideWasLive = false;  // the first receiver of a pair, before its handlers ran
  for (size_t i = 0; i < events.size(); ++i) {
    PhysicsEvent e = events[i];
    if (!e.secondOfPair) firstSideWasLive = e.receiver && e.receiver->isActiveAndEnabled();
    if (e.kind == PhysicsEvent::Kind::JointBreak) {
      Joint* j = e.joint.get();
      if (!j || !j->node() || !j->node()->activeInHierarchy()) continue;
      Ref<Node> node(j->node());
      for (size_t k = 0; node && k < node->components().size(); ++k) {
        Component* c = node->components()[k].get();
        if (c->isActiveAndEnabled() && e.joint) c->onJointBreak(*j);
      }
      continue;
    }
    Collider* recv = e.receiver.get();
    if (!recv || !recv->isActiveAndEnabled()) continue;
    Collider* other = e.other.get();
    // Triggers need both sides alive: a bullet spent on its first hit hits nothing behind
    // it, yet the wall it hit gets its event even if the bullet's own handler ran first.
    // Contact begins and ends go to a live receiver whatever the other did (balance).
    if (e.kind == PhysicsEvent::Kind::TriggerBegin) {
      bool otherLive = e.secondOfPair ? firstSideWasLive : (other && other->isActiveAndEnabled());
      if (!other || !otherLive) continue;
    }
    Contact contact;
    contact.collider = recv;
    contact.other = other;
    contact.otherBody = other ? other->attachedBody() : nullptr;
    contact.otherNode = other ? other->node() : nullptr;
    contact.relativeVelocity = e.relativeVelocity;
    Ref<Node> first(recv->node());
    Body* rb = recv->attachedBody();
    Ref<Node> second(rb && rb->node() != recv->node() ? rb->node() : nullptr);
    for (const Ref<Node>* target : {&first, &second}) {
      for (size_t k = 0; target->get() && k < (*target)->components().size(); ++k) {
        if (!e.receiver || !recv->isActiveAndEnabled()) break;
        Component* c = (*target)->components()[k].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (e.kind) {
          case PhysicsEvent::Kind::ContactBegin: c->onContactBegin(contact); break;
          case PhysicsEvent::Kind::ContactEnd: c->onContactEnd(contact); break;
          case PhysicsEvent::Kind::TriggerBegin:
            if (e.other) c->onTriggerBegin(*other);
            break;
          case PhysicsEvent::Kind::JointBreak: break;
        }
      }
    }
  }
  events.clear();
  dispatching = false;
}

void PhysicsWorld::Impl::destroyBrokenJoints() {
  for (size_t i = 0; i < broken.size(); ++i) {
    Joint* j = broken[i].get();
    if (!j) continue;
    j->broken_ = true;
    j->destroyJoint();
    if (Node* n = j->node()) n->removeComponent(j);
  }
  broken.clear();
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { gWorld = this; }

PhysicsWorld::~PhysicsWorld() {
  Impl& m = *impl_;
  // Components outlive the world in some shutdown orders: detach them.
  for (Body* b : m.bodies) {
    b->body_ = nullptr;
    b->world_ = nullptr;
    b->worldIndex_ = -1;
  }
  for (Collider* c : m.colliders) {
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->attached_.reset();
    c->built_ = false;
    c->world_ = nullptr;
    c->worldIndex_ = -1;
  }
  for (Joint* j : m.joints) {
    j->joint_ = nullptr;
    j->world_ = nullptr;
    j->worldIndex_ = -1;
  }
  for (ConstantForce* f : m.forces) {
    f->world_ = nullptr;
    f->worldIndex_ = -1;
  }
  for (Effector* e : m.effectors) {
    e->world_ = nullptr;
    e->worldIndex_ = -1;
  }
  m.world.SetContactListener(nullptr);
  m.world.SetDestructionListener(nullptr);
  if (gWorld == this) gWorld = nullptr;
  impl_.reset();
}

PhysicsWorld& PhysicsWorld::current() { return *gWorld; }
PhysicsWorld* PhysicsWorld::currentOrNull() { return gWorld; }

Vec2 PhysicsWorld::gravity() const { return fromB2(impl_->world.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) {
  impl_->world.SetGravity(toB2(g));
  for (Body* b : impl_->bodies)
    if (b->body_ && b->isActiveAndEnabled() && b->type() == BodyType::Dynamic) b->body_->SetAwake(true);
}

void PhysicsWorld::setGroundBody(Body* ground) { impl_->ground = ground; }
Body* PhysicsWorld::groundBody() const { return impl_->ground.get(); }

b2World& PhysicsWorld::box2dWorld() { return impl_->world; }

const PhysicsWorld::Stats& PhysicsWorld::stats() const {
  Stats& s = impl_->stats;
  s.bodies = impl_->world.GetBodyCount() - 1;
  s.contacts = impl_->world.GetContactCount();
  s.joints = impl_->world.GetJointCount();
  return s;
}

void PhysicsWorld::syncTransforms() {
  Impl& m = *impl_;
  for (size_t i = 0; i < m.bodies.size(); ++i) {
    Body* b = m.bodies[i];
    if (b->body_) b->pushPoseIfMoved();
  }
  for (size_t i = 0; i < m.colliders.size(); ++i) m.colliders[i]->checkPose();
  for (size_t i = 0; i < m.joints.size(); ++i) {
    Joint* j = m.joints[i];
    if (!j->joint_ && !j->broken_) j->tryCreate();
  }
}

void PhysicsWorld::step(float dt) {
  if (!(dt > 0)) return;
  const auto start = Clock::now();
  Impl& m = *impl_;
  m.applyForcesAndMoves(*this, dt);
  syncTransforms();
  const auto box2dStart = Clock::now();
  const float subDt = dt / kPhysicsSubSteps;
  for (int i = 0; i < kPhysicsSubSteps; ++i) m.world.Step(subDt, kVelocityIterations, kPositionIterations);
  m.world.ClearForces();
  m.stats.box2dStepMs = msSince(box2dStart);
  m.lastInvDt = 1.0f / subDt;
  m.checkJointBreaks(subDt);
  m.kinematicPass();
  m.fastMoverSweeps(dt);
  m.finishMoves();
  m.writeBack();
  m.dispatch();
  m.destroyBrokenJoints();
  m.stats.stepMs = msSince(start);
}

}  // namespace engine
