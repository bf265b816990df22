/*
 * Ties a collider's Box2D shapes to whatever carries them: the nearest Body at or above its node
 * or, without one, a static body of its own. build makes the shapes and records the scale and
 * relative pose they were made for, release undoes that, and rebuild runs both. checkPose compares
 * the node with the record and then moves, rebuilds or re-homes the shapes. A collider whose body
 * cannot be created yet, or whose shapes went with their body, waits in pendingColliders.
 */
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
// Serials start at 1, so 0 in serial_ means none has been given.
uint32_t gNextSerial = 0;

bool near(Vec2 a, Vec2 b, float eps) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }
}  // namespace

Collider::~Collider() {
  release(false);
  if (world_) leaveWorld();
}

void Collider::leaveWorld() {
  auto& m = world_->impl();
  m.removeFrom(m.colliders, this);
  m.forgetPending(m.pendingColliders, this);
  if (node()) node()->unwatchPose(*this);
}

b2BodyId Collider::box2dBody() const {
  if (B2_IS_NON_NULL(ownBody_)) return ownBody_;
  // A shape still knows its Box2D body when attached_ no longer leads to one.
  if (!shapes_.empty() && b2Shape_IsValid(shapes_.front())) return b2Shape_GetBody(shapes_.front());
  Body* b = attached_.get();
  return b ? b->box2dBody() : b2_nullBodyId;
}

Collider::Touch* Collider::touchWith(const Collider* other) {
  for (Touch& t : touching_)
    if (t.other == other) return &t;
  return nullptr;
}

void Collider::dropTouch(const Collider* other) {
  for (size_t i = 0; i < touching_.size(); ++i)
    if (touching_[i].other == other) {
      // The last touch fills the gap, so touching_ keeps no order and pointers from touchWith may
      // go stale.
      touching_[i] = touching_.back();
      touching_.pop_back();
      return;
    }
}

void Collider::refilter() {
  Body* b = attached_.get();
  b2Filter f = filterFor(node()->layer(), b && b->fastMover());
  for (b2ShapeId s : shapes_)
    if (b2Shape_IsValid(s)) b2Shape_SetFilter(s, f);
}

void Collider::onEnable() {
  if (!serial_) serial_ = ++gNextSerial;
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (!world_) {
    logWarn("collider on '%s': no physics world; it takes no part", node()->name().c_str());
    return;
  }
  if (worldIndex_ < 0) world_->impl().addTo(world_->impl().colliders, this);
  node()->watchPose(*this);
  build();
}

void Collider::onDisable() {
  release(true);
  if (world_) leaveWorld();
}

void Collider::onDestroy() { onDisable(); }

void Collider::onLayerChanged() {
  refilter();
}

void Collider::shapeChanged() {
  if (built_ && isActiveAndEnabled()) rebuild();
}

void Collider::rebuild(bool wake) {
  if (!world_ || !isActiveAndEnabled()) return;
  release(wake);
  build();
}

// Gives the node's pose in its body's frame. With the body at (1, 0) turned by 90 degrees and the
// node at (1, 2), the offset (0, 2) turns back to (2, 0).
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
  b2BodyId target = b2_nullBodyId;
  const Node* frame = node();
  if (body) {
    target = body->ensureCreated();
    if (B2_IS_NULL(target)) {
      // built_ stays false, so a later checkPose tries again.
      m.markPending(m.pendingColliders, this);
      return;
    }
    body->pushPoseIfMoved();
    attached_ = body;
    frame = body->node();
  } else {
    b2BodyDef def = b2DefaultBodyDef();
    def.type = b2_staticBody;
    if (isFinite(node()->position2()) && std::isfinite(node()->rotation())) {
      def.position = toB2(node()->position2());
      def.rotation = b2MakeRot(radians(node()->rotation()));
    }
    ownBody_ = b2CreateBody(m.world, &def);
    attached_.reset();
    target = ownBody_;
  }
  ShapeBuilder builder(*this, target, *frame);
  buildShapes(builder);
  if (B2_IS_NON_NULL(ownBody_)) b2Body_ApplyMassFromShapes(ownBody_);
  built_ = true;
  checkedVersion_ = node()->poseVersion();
  builtScale_ = node()->lossyScale();
  relativePose(builtRelPos_, builtRelAngle_);
  // Comes last because the mass is worked out from the shapes, including those just added.
  if (body) body->applyMass();
}

void Collider::release(bool wake) {
  if (world_) {
    auto& m = world_->impl();
    m.forgetCollider(this);
    b2BodyId body = box2dBody();
    if (b2Body_IsValid(body) && !shapes_.empty()) {
      if (wake) {
        PhysicsWorld::Impl::wakeAround(body);
        if (b2Body_GetType(body) != b2_staticBody && b2Body_IsEnabled(body)) b2Body_SetAwake(body, true);
      }
      // Destroying a chain also destroys its segment shapes, which the validity test below then
      // skips.
      for (b2ChainId c : chains_)
        if (b2Chain_IsValid(c)) b2DestroyChain(c);
      // The false leaves the body's mass alone; applyMass settles it once, after all the shapes
      // are gone.
      for (b2ShapeId s : shapes_)
        if (b2Shape_IsValid(s)) b2DestroyShape(s, false);
    }
    shapes_.clear();
    chains_.clear();
    shapeMass_.clear();
    if (B2_IS_NON_NULL(ownBody_)) {
      if (b2Body_IsValid(ownBody_)) b2DestroyBody(ownBody_);
      ownBody_ = b2_nullBodyId;
    } else if (Body* b = attached_.get()) {
      b->applyMass();  // keeps the template mass without this shape
    }
  }
  shapes_.clear();
  chains_.clear();
  shapeMass_.clear();
  touching_.clear();
  ownBody_ = b2_nullBodyId;
  attached_.reset();
  built_ = false;
  setSolidLoops(false);
}

void Collider::setSolidLoops(bool on) {
  if (on == solidLoops_) return;
  solidLoops_ = on;
  if (!world_) return;
  auto& list = world_->impl().solidLoopColliders;
  if (on) list.push_back(this);
  else list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Box2D destroys these shapes along with their body, so only the handles are dropped here. An
// active collider is queued to be built again.
void Collider::shapesGone() {
  if (world_) {
    world_->impl().forgetCollider(this);
    if (isActiveAndEnabled()) world_->impl().markPending(world_->impl().pendingColliders, this);
  }
  shapes_.clear();
  chains_.clear();
  shapeMass_.clear();
  attached_.reset();
  built_ = false;
  setSolidLoops(false);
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
  // The tolerance grows with the scale: 0.00001 up to scale 1, 0.001 at scale 100.
  const float eps = 1e-5f * std::max({1.0f, std::fabs(scale.x), std::fabs(scale.y)});
  // On the body's own node the shapes move with the body, so only a change of scale calls for new
  // ones.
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
  if (B2_IS_NON_NULL(ownBody_)) {
    // A static body of its own can simply follow the node; a pose that is not finite leaves it
    // where it was.
    if (isFinite(node()->position2()) && std::isfinite(node()->rotation()))
      b2Body_SetTransform(ownBody_, toB2(node()->position2()), b2MakeRot(radians(node()->rotation())));
    return;
  }
  Vec2 pos;
  float angle;
  relativePose(pos, angle);
  // The margins absorb rounding when body and collider move together, which would otherwise cause
  // needless rebuilds.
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
  // Box2D fixes whether a shape is a sensor when it is created, so this needs a rebuild, while
  // friction and bounciness are set on live shapes.
  shapeChanged();
}

void Collider::setFriction(float f) {
  friction_ = f;
  for (b2ShapeId s : shapes_)
    if (b2Shape_IsValid(s)) b2Shape_SetFriction(s, f);
}

void Collider::setBounciness(float r) {
  bounciness_ = r;
  for (b2ShapeId s : shapes_)
    if (b2Shape_IsValid(s)) b2Shape_SetRestitution(s, ShapeBuilder::restitutionFor(r));
}

bool Collider::bounds(Vec2& min, Vec2& max) const {
  // The box starts inside out; if it still is after the loop, no valid shape was found, and min
  // and max are left untouched.
  b2Vec2 lo{kMaxFloat, kMaxFloat}, hi{-kMaxFloat, -kMaxFloat};
  for (b2ShapeId s : shapes_) {
    if (!b2Shape_IsValid(s)) continue;
    b2AABB a = b2Shape_GetAABB(s);
    lo = b2Min(lo, a.lowerBound);
    hi = b2Max(hi, a.upperBound);
  }
  if (lo.x > hi.x) return false;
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
  // Lets a node moved since the last step be tested where it is now.
  if (world_) world_->syncTransforms();
  b2Vec2 q = toB2(p);
  for (b2ShapeId s : shapes_)
    if (b2Shape_IsValid(s) && b2Shape_TestPoint(s, q)) return true;
  return false;
}

}  // namespace engine
