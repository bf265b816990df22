#include "engine/physics/Body.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/Node.h"

namespace engine {

using namespace b2conv;

namespace {

// Inertia (about the centre, per unit mass, Box2D units^2) of a body without shapes:
// that of a 1 x 1 world-unit square.
constexpr float kDefaultInertiaPerMass = (kBox2DScale * kBox2DScale) / 6.0f;

b2BodyType toB2Type(BodyType t) {
  switch (t) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

}  // namespace

Body::~Body() { release(); }

void Body::onEnable() {
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (!world_) {
    logWarn("Body on '%s': no physics world; the body is not simulated", node()->name().c_str());
    return;
  }
  if (!ensureCreated()) return;
  pushPoseIfMoved();
  body_->SetEnabled(true);
  // Re-activated bodies (pooled objects) wake; a first activation keeps startAwake.
  if (enabledOnce_ && type_ != BodyType::Static) body_->SetAwake(true);
  enabledOnce_ = true;
  // Colliders below that were live before this body (a body added at run time) move over.
  for (Collider* c : node()->getComponentsInChildren<Collider>()) {
    if (c->world_ && c->isActiveAndEnabled() && c->attached_.get() != this &&
        c->node()->getComponentInParent<Body>() == this) {
      c->release();
      c->build();
    }
  }
}

void Body::onDisable() {
  if (!body_ || !world_) return;
  wakeNeighbours();
  body_->SetEnabled(false);
}

void Body::onDestroy() { release(); }

b2Body* Body::ensureCreated() {
  if (body_) return body_;
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (!world_ || !node()) return nullptr;
  auto& m = world_->impl();
  b2BodyDef def;
  def.type = fastMover_ ? b2_kinematicBody : toB2Type(type_);
  def.position = toB2(node()->position2());
  def.angle = radians(node()->rotation());
  if (!fastMover_ && type_ != BodyType::Static) {
    def.linearVelocity = toB2(velocity_);
    def.angularVelocity = radians(angularVelocity_);
  }
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = fixedRotation_;
  def.bullet = bullet_;
  def.awake = startAwake_;
  def.enabled = isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = m.world.CreateBody(&def);
  PhysicsWorld::Impl::addTo(m.bodies, this);
  syncedVersion_ = node()->poseVersion();
  applyMass();
  return body_;
}

void Body::release() {
  if (!body_) return;
  if (world_) {
    auto& m = world_->impl();
    wakeNeighbours();
    b2Body* b = body_;
    // Keep the colliders' view consistent while Box2D says goodbye to the fixtures.
    m.world.DestroyBody(b);
    PhysicsWorld::Impl::removeFrom(m.bodies, this);
  }
  body_ = nullptr;
}

void Body::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Shape mass at density 1 (authored outlines of the solid shapes), then scaled.
  double total = 0, cx = 0, cy = 0, inertia = 0;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    Collider* c = colliderOf(f);
    if (!c) continue;
    auto it = std::find(c->fixtures_.begin(), c->fixtures_.end(), f);
    if (it == c->fixtures_.end()) continue;
    const auto& md = c->fixtureMass_[it - c->fixtures_.begin()];
    total += md[0];
    cx += double(md[0]) * md[1];
    cy += double(md[0]) * md[2];
    inertia += md[3];
  }
  const float m = mass_ > 0 ? mass_ : 1e-3f;
  b2MassData out;
  out.mass = m;
  if (total > 1e-9) {
    cx /= total;
    cy /= total;
    double cc = cx * cx + cy * cy;
    double ic = (inertia - total * cc) * (m / total);  // about the centre, scaled
    ic = std::max(ic, m * (cc * 1e-5 + 1e-9));
    out.center.Set(float(cx), float(cy));
    out.I = float(ic + m * cc);
  } else {
    out.center.SetZero();
    out.I = m * kDefaultInertiaPerMass;
  }
  body_->SetMassData(&out);
}

void Body::wakeNeighbours() {
  if (!body_) return;
  for (b2ContactEdge* ce = body_->GetContactList(); ce; ce = ce->next)
    if (ce->contact->IsTouching()) ce->other->SetAwake(true);
  for (b2JointEdge* je = body_->GetJointList(); je; je = je->next) je->other->SetAwake(true);
}

void Body::pushPose() {
  if (!body_) return;
  body_->SetTransform(toB2(node()->position2()), radians(node()->rotation()));
  syncedVersion_ = node()->poseVersion();
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Body::pushPoseIfMoved() {
  if (node()->poseVersion() != syncedVersion_) pushPose();
}

void Body::pullPose() {
  node()->setPose(fromB2(body_->GetPosition()), degrees(body_->GetAngle()));
  syncedVersion_ = node()->poseVersion();
}

void Body::applyB2Type() {
  if (!body_) return;
  b2BodyType t = fastMover_ ? b2_kinematicBody : toB2Type(type_);
  if (body_->GetType() != t) body_->SetType(t);
  applyMass();
}

// ---- properties ----

void Body::setType(BodyType t) {
  if (t == type_) return;
  if (t == BodyType::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  type_ = t;
  if (!body_) return;
  wakeNeighbours();
  applyB2Type();
}

void Body::setMass(float m) {
  mass_ = m;
  applyMass();
}

float Body::inertia() const {
  if (!body_ || body_->GetType() != b2_dynamicBody) return 0;
  return torqueFromB2(body_->GetInertia());
}

Vec2 Body::worldCenterOfMass() const {
  if (!body_) return position();
  const_cast<Body*>(this)->pushPoseIfMoved();
  return fromB2(body_->GetWorldCenter());
}

Vec2 Body::position() const { return node()->position2(); }
float Body::rotation() const { return node()->rotation(); }

void Body::setPosition(Vec2 p) {
  node()->setPosition(p);
  if (body_) pushPose();
}

void Body::setRotation(float deg) {
  node()->setRotation(deg);
  if (body_) pushPose();
}

Vec2 Body::velocity() const {
  if (body_ && !fastMover_) return fromB2(body_->GetLinearVelocity());
  return velocity_;
}

void Body::setVelocity(Vec2 v) {
  if (type_ == BodyType::Static) return;
  velocity_ = v;
  if (body_ && !fastMover_) body_->SetLinearVelocity(toB2(v));
}

float Body::angularVelocity() const {
  if (body_ && !fastMover_) return degrees(body_->GetAngularVelocity());
  return angularVelocity_;
}

void Body::setAngularVelocity(float w) {
  if (type_ == BodyType::Static) return;
  angularVelocity_ = w;
  if (body_ && !fastMover_) body_->SetAngularVelocity(radians(w));
}

Vec2 Body::pointVelocity(Vec2 p) const {
  if (body_ && !fastMover_) return fromB2(body_->GetLinearVelocityFromWorldPoint(toB2(p)));
  Vec2 r = p - position();
  float w = radians(angularVelocity_);
  return velocity_ + Vec2{-w * r.y, w * r.x};
}

void Body::addForce(Vec2 f) {
  if (fastMover_) {
    fastForce_ += f;
  } else if (body_ && simulated()) {
    body_->ApplyForceToCenter(forceToB2(f), true);
  }
}

void Body::addForceAtPosition(Vec2 f, Vec2 p) {
  if (fastMover_) {
    fastForce_ += f;
  } else if (body_ && simulated()) {
    body_->ApplyForce(forceToB2(f), toB2(p), true);
  }
}

void Body::addTorque(float t) {
  if (fastMover_) {
    fastTorque_ += t;
  } else if (body_ && simulated()) {
    body_->ApplyTorque(torqueToB2(t), true);
  }
}

void Body::addImpulse(Vec2 i) {
  if (fastMover_) {
    if (type_ == BodyType::Dynamic) velocity_ += i / (mass_ > 0 ? mass_ : 1e-3f);
  } else if (body_ && simulated()) {
    body_->ApplyLinearImpulseToCenter(forceToB2(i), true);
  }
}

void Body::addImpulseAtPosition(Vec2 i, Vec2 p) {
  if (fastMover_) {
    addImpulse(i);
  } else if (body_ && simulated()) {
    body_->ApplyLinearImpulse(forceToB2(i), toB2(p), true);
  }
}

void Body::movePosition(Vec2 target) {
  if (!world_ || !body_ || !simulated()) {
    node()->setPosition(target);
    return;
  }
  if (!moveToPosition_ && !moveToRotation_) world_->impl().pendingMoves.emplace_back(this);
  moveToPosition_ = true;
  movePosition_ = target;
}

void Body::moveRotation(float deg) {
  if (!world_ || !body_ || !simulated()) {
    node()->setRotation(deg);
    return;
  }
  if (!moveToPosition_ && !moveToRotation_) world_->impl().pendingMoves.emplace_back(this);
  moveToRotation_ = true;
  moveRotation_ = deg;
}

void Body::applyMove(float dt) {
  bool movePos = moveToPosition_, moveRot = moveToRotation_;
  moveToPosition_ = moveToRotation_ = false;
  if (!body_ || !simulated() || !world_) return;
  if (type_ == BodyType::Kinematic && !fastMover_) {
    if (!restoreVelocity_) {
      savedVelocity_ = velocity();
      savedAngularVelocity_ = angularVelocity();
      restoreVelocity_ = true;
      world_->impl().restoreMoves.emplace_back(this);
    }
    pushPoseIfMoved();
    Vec2 v = movePos ? (movePosition_ - position()) / dt : savedVelocity_;
    float w = moveRot ? deltaAngle(rotation(), moveRotation_) / dt : savedAngularVelocity_;
    body_->SetLinearVelocity(toB2(v));
    body_->SetAngularVelocity(radians(w));
    body_->SetAwake(true);
  } else {
    node()->setPose(movePos ? movePosition_ : position(), moveRot ? moveRotation_ : rotation());
  }
}

void Body::finishMove() {
  if (!restoreVelocity_) return;
  restoreVelocity_ = false;
  if (!body_) return;
  body_->SetLinearVelocity(toB2(savedVelocity_));
  body_->SetAngularVelocity(radians(savedAngularVelocity_));
}

void Body::setGravityScale(float s) {
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    if (s != 0) body_->SetAwake(true);
  }
}

void Body::setLinearDrag(float d) {
  linearDrag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Body::setAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Body::setFixedRotation(bool on) {
  fixedRotation_ = on;
  if (body_) {
    body_->SetFixedRotation(on);
    applyMass();
  }
}

void Body::setBullet(bool on) {
  bullet_ = on;
  if (body_) body_->SetBullet(on);
}

void Body::setFastMover(bool on) {
  if (on == fastMover_) return;
  if (!body_) {
    fastMover_ = on;
    return;
  }
  if (on) {
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    fastMover_ = true;
    fastForce_ = {};
    fastTorque_ = 0;
    applyB2Type();
    body_->SetLinearVelocity({0, 0});
    body_->SetAngularVelocity(0);
  } else {
    fastMover_ = false;
    applyB2Type();
    if (type_ != BodyType::Static) {
      body_->SetLinearVelocity(toB2(velocity_));
      body_->SetAngularVelocity(radians(angularVelocity_));
    }
    if (world_)
      for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (Collider* c = colliderOf(f)) world_->impl().forgetCollider(c);
  }
  // Contacts are re-filtered: Box2D contacts of fast movers are replaced by sweeps.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool Body::isAwake() const { return body_ && body_->IsAwake(); }
void Body::wakeUp() {
  if (body_) body_->SetAwake(true);
}
void Body::sleep() {
  if (body_) body_->SetAwake(false);
}
bool Body::simulated() const { return body_ && isActiveAndEnabled(); }

}  // namespace engine
