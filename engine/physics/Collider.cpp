#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/scene/Node.h"

namespace engine {

using namespace b2conv;

namespace {
uint32_t gNextSerial = 0;

bool near(Vec2 a, Vec2 b, float eps) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }
}  // namespace

Collider::~Collider() {
  release(false);
  if (world_) PhysicsWorld::Impl::removeFrom(world_->impl().colliders, this);
}

b2Body* Collider::box2dBody() const {
  if (ownBody_) return ownBody_;
  if (!fixtures_.empty()) return fixtures_.front()->GetBody();
  Body* b = attached_.get();
  return b ? b->box2dBody() : nullptr;
}

void Collider::onEnable() {
  if (!serial_) serial_ = ++gNextSerial;
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (!world_) {
    logWarn("collider on '%s': no physics world; it takes no part", node()->name().c_str());
    return;
  }
  if (worldIndex_ < 0) PhysicsWorld::Impl::addTo(world_->impl().colliders, this);
  build();
}

void Collider::onDisable() {
  release(true);
  if (world_) PhysicsWorld::Impl::removeFrom(world_->impl().colliders, this);
}

void Collider::onDestroy() { onDisable(); }

void Collider::onLayerChanged() {
  for (b2Fixture* f : fixtures_) f->Refilter();
}

void Collider::shapeChanged() {
  if (built_ && isActiveAndEnabled()) rebuild();
}

void Collider::rebuild() {
  if (!world_ || !isActiveAndEnabled()) return;
  release(true);
  build();
}

bool Collider::relativePose(Vec2& pos, float& angle) const {
  Body* b = attached_.get();
  if (!b || b->node() == node()) {
    pos = {};
    angle = 0;
    return false;
  }
  const Node* frame = b->node();
  pos = rotate(node()->position2() - frame->position2(), -frame->rotation());
  angle = node()->rotation() - frame->rotation();
  return true;
}

void Collider::build() {
  if (!world_ || built_) return;
  auto& m = world_->impl();
  Body* body = node()->getComponentInParent<Body>();
  b2Body* target = nullptr;
  const Node* frame = node();
  if (body) {
    target = body->ensureCreated();
    if (!target) return;
    body->pushPoseIfMoved();
    attached_ = body;
    frame = body->node();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(node()->position2());
    def.angle = radians(node()->rotation());
    ownBody_ = m.world.CreateBody(&def);
    attached_.reset();
    target = ownBody_;
  }
  ShapeBuilder builder(*this, target, *frame);
  buildShapes(builder);
  built_ = true;
  checkedVersion_ = node()->poseVersion();
  builtScale_ = node()->lossyScale();
  relativePose(builtRelPos_, builtRelAngle_);
  if (body) body->applyMass();
}

void Collider::release(bool wake) {
  if (world_) {
    auto& m = world_->impl();
    m.forgetCollider(this);
    b2Body* body = box2dBody();
    if (body && !fixtures_.empty()) {
      if (wake) {
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next)
          if (ce->contact->IsTouching()) ce->other->SetAwake(true);
        for (b2JointEdge* je = body->GetJointList(); je; je = je->next) je->other->SetAwake(true);
        if (body->GetType() != b2_staticBody && body->IsEnabled()) body->SetAwake(true);
      }
      for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
    }
    fixtures_.clear();
    fixtureMass_.clear();
    if (ownBody_) {
      m.world.DestroyBody(ownBody_);
      ownBody_ = nullptr;
    } else if (Body* b = attached_.get()) {
      b->applyMass();  // keeps the template mass without this shape
    }
  }
  fixtures_.clear();
  fixtureMass_.clear();
  ownBody_ = nullptr;
  attached_.reset();
  built_ = false;
  solidLoops_ = false;
}

void Collider::fixtureGone(b2Fixture* f) {
  // The body was destroyed under this collider: rebuild on the next sync.
  auto it = std::find(fixtures_.begin(), fixtures_.end(), f);
  if (it != fixtures_.end()) {
    fixtureMass_.erase(fixtureMass_.begin() + (it - fixtures_.begin()));
    fixtures_.erase(it);
  }
  if (world_) world_->impl().forgetCollider(this);
  if (fixtures_.empty()) {
    attached_.reset();
    built_ = false;
  }
}

void Collider::checkPose() {
  if (!isActiveAndEnabled()) return;
  if (!built_) {
    build();
    return;
  }
  Body* body = attached_.get();
  if (attached_.raw() && !body) {  // its body was destroyed
    release(true);
    build();
    return;
  }
  uint32_t v = node()->poseVersion();
  if (v == checkedVersion_) return;
  checkedVersion_ = v;
  Vec2 scale = node()->lossyScale();
  const float eps = 1e-5f * std::max({1.0f, std::fabs(scale.x), std::fabs(scale.y)});
  if (body && body->node() == node()) {
    if (!near(scale, builtScale_, eps)) rebuild();
    return;
  }
  // A body of its own, or a collider below its body: re-home, follow, or rebuild.
  if (node()->getComponentInParent<Body>() != body) {
    rebuild();
    return;
  }
  if (!near(scale, builtScale_, eps)) {
    rebuild();
    return;
  }
  if (ownBody_) {
    ownBody_->SetTransform(toB2(node()->position2()), radians(node()->rotation()));
    return;
  }
  Vec2 pos;
  float angle;
  relativePose(pos, angle);
  if (!near(pos, builtRelPos_, 1e-4f) || std::fabs(deltaAngle(angle, builtRelAngle_)) > 1e-3f) rebuild();
}

// ---- properties ----

void Collider::setOffset(Vec2 o) {
  if (o == offset_) return;
  offset_ = o;
  shapeChanged();
}

void Collider::setTrigger(bool on) {
  if (on == trigger_) return;
  trigger_ = on;
  shapeChanged();
}

void Collider::setFriction(float f) {
  friction_ = f;
  for (b2Fixture* x : fixtures_) x->SetFriction(f);
  if (b2Body* b = box2dBody())
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next)
      if (colliderOf(ce->contact->GetFixtureA()) == this || colliderOf(ce->contact->GetFixtureB()) == this)
        ce->contact->ResetFriction();
}

void Collider::setBounciness(float r) {
  bounciness_ = r;
  for (b2Fixture* x : fixtures_) x->SetRestitution(r);
  if (b2Body* b = box2dBody())
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next)
      if (colliderOf(ce->contact->GetFixtureA()) == this || colliderOf(ce->contact->GetFixtureB()) == this)
        ce->contact->ResetRestitution();
}

bool Collider::bounds(Vec2& min, Vec2& max) const {
  if (fixtures_.empty()) return false;
  b2Vec2 lo(kMaxFloat, kMaxFloat), hi(-kMaxFloat, -kMaxFloat);
  for (b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, xf, i);
      lo = b2Min(lo, a.lowerBound);
      hi = b2Max(hi, a.upperBound);
    }
  }
  if (lo.x > hi.x) return false;  // no child shapes
  min = fromB2(lo);
  max = fromB2(hi);
  return true;
}

Vec2 Collider::center() const {
  Vec2 lo, hi;
  if (!bounds(lo, hi)) return node()->transformPoint(offset_);
  return (lo + hi) * 0.5f;
}

bool Collider::overlapPoint(Vec2 p) const {
  if (world_) world_->syncTransforms();
  b2Vec2 q = toB2(p);
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(q)) return true;
  return false;
}

}  // namespace engine
