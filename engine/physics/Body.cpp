/*
 * Keeps a scene node and a Box2D body in step. ensureCreated makes the Box2D body on first need
 * from the fields stored here, and it lives until release. Pose flows to the body through pushPose
 * and back through pullPose, with syncedVersion_ recording the node pose version last exchanged. A
 * fast mover is a kinematic Box2D body left at zero velocity; its real velocity and pending forces
 * stay in velocity_, fastForce_ and fastTorque_, so the velocity and force methods branch on
 * fastMover_. Colliders and joints hold handles into the body and must be told before it is
 * destroyed.
 */
#include "engine/physics/Body.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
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
  // Reached only by a number outside the enum, which is treated as dynamic.
  return b2_dynamicBody;
}

}  // namespace

Body::~Body() { release(); }

// The search starts at the parent, because from its own node the body would find itself. A root
// node has no parent, so it is never nested.
void Body::findNesting() {
  nested_ = node()->parent() && node()->parent()->getComponentInParent<Body>();
  updateSpecial();
}

void Body::onEnable() {
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (!world_) {
    logWarn("Body on '%s': no physics world; the body is not simulated", node()->name().c_str());
    return;
  }
  if (B2_IS_NULL(ensureCreated())) return;
  findNesting();  // it may have been re-parented while off
  // The pose is pushed before the body is enabled, so it resumes where the node is now and not
  // where it was switched off.
  pushPoseIfMoved();
  if (!b2Body_IsEnabled(body_)) {
    b2Body_Enable(body_);
    // Box2D forgets a disabled body's velocity: give back the one it had.
    if (!fastMover_ && type_ != BodyType::Static) {
      b2Body_SetLinearVelocity(body_, toB2(velocity_));
      b2Body_SetAngularVelocity(body_, radians(angularVelocity_));
    }
  }
  // Re-activated bodies (pooled objects) wake; a first activation keeps startAwake.
  if (enabledOnce_ && type_ != BodyType::Static) b2Body_SetAwake(body_, true);
  enabledOnce_ = true;
  // Colliders below that were live before this body (a body added at run time) move over.
  for (Collider* c : node()->getComponentsInChildren<Collider>()) {
    // Only colliders whose nearest body is this one move over; those below a nested body stay with
    // that body, and those already attached here are not rebuilt.
    if (c->world_ && c->isActiveAndEnabled() && c->attached_.get() != this &&
        c->node()->getComponentInParent<Body>() == this) {
      // build does nothing while built_ is set, so the old shapes have to go first.
      c->release();
      c->build();
    }
  }
}

void Body::onDisable() {
  if (B2_IS_NULL(body_) || !world_) return;
  // Neighbours are woken and the velocity is read before the disable below, which loses both the
  // contacts and the velocity.
  wakeNeighbours();
  // A fast mover is skipped: its velocity_ is already the real one, and Box2D's zero would
  // overwrite it.
  if (!fastMover_ && b2Body_IsEnabled(body_)) {
    velocity_ = fromB2(b2Body_GetLinearVelocity(body_));
    angularVelocity_ = degrees(b2Body_GetAngularVelocity(body_));
  }
  forgetContacts();  // Box2D drops a disabled body's contacts without end events
  b2Body_Disable(body_);
}

void Body::onDestroy() { release(); }

// Returns the existing body or makes one; a null id means there is no world or no node. A collider
// below may call this before onEnable has run, in which case the body is created disabled if the
// component is not live.
b2BodyId Body::ensureCreated() {
  if (B2_IS_NON_NULL(body_)) return body_;
  if (!world_) world_ = PhysicsWorld::currentOrNull();
  if (!world_ || !node()) return b2_nullBodyId;
  auto& m = world_->impl();
  b2BodyDef def = b2DefaultBodyDef();
  def.type = fastMover_ ? b2_kinematicBody : toB2Type(type_);
  def.position = toB2(node()->position2());
  def.rotation = b2MakeRot(radians(node()->rotation()));
  // One bad coordinate replaces the whole pose, rotation included.
  if (!std::isfinite(def.position.x) || !std::isfinite(def.position.y) || !b2IsValidRotation(def.rotation)) {
    logWarn("Body on '%s': pose is not finite; the body starts at the origin", node()->name().c_str());
    def.position = {0, 0};
    def.rotation = b2Rot_identity;
  }
  // A fast mover's velocity is kept from Box2D, which would otherwise move the body as well as the
  // engine.
  if (!fastMover_ && type_ != BodyType::Static) {
    def.linearVelocity = toB2(velocity_);
    def.angularVelocity = radians(angularVelocity_);
  }
  applyDamping(def.linearDamping, def.angularDamping);
  def.gravityScale = gravityScale_;
  def.motionLocks.angularZ = fixedRotation_;
  def.isBullet = bullet_;
  def.isAwake = startAwake_;
  def.isEnabled = isActiveAndEnabled();
  def.userData = this;
  body_ = b2CreateBody(m.world, &def);
  // The starting baseline that pullPoseIfMoved compares later poses against.
  shown_ = b2Body_GetTransform(body_);
  m.addTo(m.bodies, this);
  node()->watchPose(*this);
  findNesting();
  // The node's pose was just read, so it counts as synced; otherwise the next pushPoseIfMoved
  // would send it again.
  syncedVersion_ = node()->poseVersion();
  applyMass();
  return body_;
}

// Returns at once without a body, so onDestroy and the destructor can both call it. Attachments
// are told before b2DestroyBody, because the body's own lists are how they are found.
void Body::release() {
  if (B2_IS_NULL(body_)) return;
  if (world_) {
    auto& m = world_->impl();
    wakeNeighbours();
    releaseAttachments();
    if (b2Body_IsValid(body_)) b2DestroyBody(body_);
    m.removeFrom(m.bodies, this);
  }
  if (node()) node()->unwatchPose(*this);
  // updateSpecial takes the body off the special list only if the id is already null.
  body_ = b2_nullBodyId;
  updateSpecial();
}

// Finds each owner through the user data of its shape or joint. A collider with several shapes is
// told once per shape, so shapesGone has to stand repeated calls.
void Body::releaseAttachments() {
  if (!b2Body_IsValid(body_)) return;
  // Box2D destroys a body's shapes and joints with it, silently.
  std::vector<b2ShapeId> shapes(b2Body_GetShapeCount(body_));
  shapes.resize(b2Body_GetShapes(body_, shapes.data(), static_cast<int>(shapes.size())));
  for (b2ShapeId s : shapes)
    if (auto* c = static_cast<Collider*>(b2Shape_GetUserData(s))) c->shapesGone();
  std::vector<b2JointId> joints(b2Body_GetJointCount(body_));
  joints.resize(b2Body_GetJoints(body_, joints.data(), static_cast<int>(joints.size())));
  for (b2JointId j : joints)
    if (auto* jc = static_cast<Joint*>(b2Joint_GetUserData(j))) jc->jointGone();
}

// Sets the total from mass_ while centre and inertia follow the layout of the shapes. Two parts of
// mass 1 at x = 0 and x = 4 with mass_ 6 put the centre at 2; their spread, 1 x 4 + 1 x 4 = 8, is
// scaled by 6 / 2 to 24, and each part's own inertia is scaled by the same 3. It has to run again
// when the shapes or the type change.
void Body::applyMass() {
  if (B2_IS_NULL(body_)) return;
  if (b2Body_GetType(body_) != b2_dynamicBody) {
    b2Body_ApplyMassFromShapes(body_);  // no mass, but Box2D wants it settled
    return;
  }
  // Shape mass at density 1 (authored outlines of the solid shapes), then scaled.
  std::vector<b2ShapeId> shapes(b2Body_GetShapeCount(body_));
  shapes.resize(b2Body_GetShapes(body_, shapes.data(), static_cast<int>(shapes.size())));
  double total = 0, cx = 0, cy = 0;
  struct Part {
    double m, x, y, i;
  };
  std::vector<Part> parts;
  for (b2ShapeId s : shapes) {
    auto* c = static_cast<Collider*>(b2Shape_GetUserData(s));
    if (!c) continue;
    for (size_t k = 0; k < c->shapes_.size(); ++k) {
      // shapeMass_ runs parallel to shapes_, so the matching index gives this shape's mass, centre
      // and inertia.
      if (!same(c->shapes_[k], s)) continue;
      const auto& md = c->shapeMass_[k];
      parts.push_back({md[0], md[1], md[2], md[3]});
      total += md[0];
      cx += double(md[0]) * md[1];
      cy += double(md[0]) * md[2];
    }
  }
  // A zero, negative or NaN mass falls back to 0.001; addImpulse uses the same fallback.
  const float m = mass_ > 0 ? mass_ : 1e-3f;
  b2MassData out;
  out.mass = m;
  if (total > 1e-9) {
    cx /= total;
    cy /= total;
    double ic = 0;  // about the centre of mass
    for (const Part& p : parts) ic += p.i + p.m * ((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy));
    ic *= m / total;
    // The floor keeps the inertia above zero, so a torque has a finite effect.
    ic = std::max(ic, m * 1e-9);
    out.center = {float(cx), float(cy)};
    out.rotationalInertia = float(ic);
  } else {
    // With no shape mass to share out, the centre is the body's origin and the inertia that of the
    // default square.
    out.center = {0, 0};
    out.rotationalInertia = m * kDefaultInertiaPerMass;
  }
  b2Body_SetMassData(body_, out);
}

void Body::forgetContacts() {
  if (!world_) return;
  auto& m = world_->impl();
  // The search also meets colliders that hang on a nested body; the attached_ test leaves their
  // touches alone.
  for (Collider* c : node()->getComponentsInChildren<Collider>(true))
    if (c->attached_.get() == this) m.forgetCollider(c);
}

void Body::applyDamping(float& linear, float& angular) const {
  // Box2D damps kinematic bodies too; drag is for dynamic ones.
  const bool dynamic = type_ == BodyType::Dynamic && !fastMover_;
  linear = dynamic ? linearDrag_ : 0;
  angular = dynamic ? angularDrag_ : 0;
}

void Body::wakeNeighbours() {
  if (B2_IS_NON_NULL(body_)) PhysicsWorld::Impl::wakeAround(body_);
}

void Body::pushPose() {
  if (B2_IS_NULL(body_)) return;
  const b2Vec2 p = toB2(node()->position2());
  const float angle = radians(node()->rotation());
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
    logWarn("Body on '%s': pose is not finite; the body stays where it was", node()->name().c_str());
    // Marking the bad pose as synced keeps pushPoseIfMoved from warning again until the node's
    // pose changes.
    syncedVersion_ = node()->poseVersion();
    return;
  }
  b2Body_SetTransform(body_, p, b2MakeRot(angle));
  shown_ = b2Body_GetTransform(body_);
  syncedVersion_ = node()->poseVersion();
  if (b2Body_GetType(body_) != b2_staticBody && b2Body_IsEnabled(body_)) b2Body_SetAwake(body_, true);
}

void Body::pushPoseIfMoved() {
  if (node()->poseVersion() != syncedVersion_) pushPose();
}

void Body::pullPoseIfMoved(const b2Transform& xf, bool nodeMayHaveMoved) {
  // A ten-thousandth of a unit and of a radian: far below a pixel at any zoom.
  constexpr float kHair = 1e-4f;
  // Sine and cosine are compared because an angle would jump at 180 degrees. A skip leaves shown_
  // as it was, so slow drift adds up: at 0.00004 units a step, the third step reaches 0.00012 and
  // is written.
  if (std::fabs(xf.p.x - shown_.p.x) < kHair * kBox2DScale && std::fabs(xf.p.y - shown_.p.y) < kHair * kBox2DScale &&
      std::fabs(xf.q.s - shown_.q.s) < kHair && std::fabs(xf.q.c - shown_.q.c) < kHair &&
      (!nodeMayHaveMoved || node()->poseVersion() == syncedVersion_))
    return;
  pullPose(xf);
}

void Body::pullPose() { pullPose(b2Body_GetTransform(body_)); }

void Body::pullPose(const b2Transform& xf) {
  shown_ = xf;
  Node* n = node();
  n->setPose(fromB2(xf.p), degrees(b2Rot_GetAngle(xf.q)), false);  // its pose came from the body
  // Read after setPose, so the body's own write-back is not taken for a move of the node and
  // pushed back, which would wake the body.
  syncedVersion_ = n->poseVersion();
}

void Body::applyB2Type() {
  if (B2_IS_NULL(body_)) return;
  b2BodyType t = fastMover_ ? b2_kinematicBody : toB2Type(type_);
  if (b2Body_GetType(body_) != t) {
    // Box2D drops the body's contacts without end events: end them here.
    forgetContacts();
    // The type is set before applyMass below, which treats dynamic bodies differently from the
    // others.
    b2Body_SetType(body_, t);
  }
  float linear, angular;
  applyDamping(linear, angular);
  b2Body_SetLinearDamping(body_, linear);
  b2Body_SetAngularDamping(body_, angular);
  applyMass();
}

// ---- properties ----

void Body::setType(BodyType t) {
  if (t == type_) return;
  // The stored velocity is cleared too, or a fast mover or a body created later could start with
  // the old one after the type changes back.
  if (t == BodyType::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  type_ = t;
  if (B2_IS_NULL(body_)) return;
  // Comes before applyB2Type, which ends the contacts with those neighbours.
  wakeNeighbours();
  applyB2Type();
}

void Body::setMass(float m) {
  mass_ = m;
  applyMass();
}

float Body::inertia() const {
  if (B2_IS_NULL(body_) || b2Body_GetType(body_) != b2_dynamicBody) return 0;
  return torqueFromB2(b2Body_GetRotationalInertia(body_));
}

Vec2 Body::worldCenterOfMass() const {
  if (B2_IS_NULL(body_)) return position();
  // A moved node is pushed first so that the answer fits its current pose, which is why this const
  // method can change the Box2D body.
  const_cast<Body*>(this)->pushPoseIfMoved();
  return fromB2(b2Body_GetWorldCenter(body_));
}

Vec2 Body::position() const { return node()->position2(); }
float Body::rotation() const { return node()->rotation(); }

void Body::setPosition(Vec2 p) {
  node()->setPosition(p);
  if (B2_IS_NON_NULL(body_)) pushPose();
}

void Body::setRotation(float deg) {
  node()->setRotation(deg);
  if (B2_IS_NON_NULL(body_)) pushPose();
}

// While an ordinary Box2D body exists it holds the true velocity, changed by contacts and gravity;
// velocity_ may then be out of date.
Vec2 Body::velocity() const {
  if (B2_IS_NON_NULL(body_) && !fastMover_) return fromB2(b2Body_GetLinearVelocity(body_));
  return velocity_;
}

void Body::setVelocity(Vec2 v) {
  if (type_ == BodyType::Static) return;
  velocity_ = v;
  if (B2_IS_NON_NULL(body_) && !fastMover_) b2Body_SetLinearVelocity(body_, toB2(v));
}

float Body::angularVelocity() const {
  if (B2_IS_NON_NULL(body_) && !fastMover_) return degrees(b2Body_GetAngularVelocity(body_));
  return angularVelocity_;
}

void Body::setAngularVelocity(float w) {
  if (type_ == BodyType::Static) return;
  angularVelocity_ = w;
  if (B2_IS_NON_NULL(body_) && !fastMover_) b2Body_SetAngularVelocity(body_, radians(w));
}

Vec2 Body::pointVelocity(Vec2 p) const {
  if (B2_IS_NON_NULL(body_) && !fastMover_) return fromB2(b2Body_GetWorldPointVelocity(body_, toB2(p)));
  // Velocity of a turning rigid body, taken about the node's position: at 1 radian/s, a point at r
  // = (2, 0) gains (0, 2).
  Vec2 r = p - position();
  float w = radians(angularVelocity_);
  return velocity_ + Vec2{-w * r.y, w * r.x};
}

void Body::addForce(Vec2 f) {
  if (fastMover_) {
    fastForce_ += f;
  } else if (simulated()) {
    b2Body_ApplyForceToCenter(body_, forceToB2(f), true);
  }
}

void Body::addForceAtPosition(Vec2 f, Vec2 p) {
  if (fastMover_) {
    // A fast mover takes the whole force without regard to the point, so no torque comes of it.
    fastForce_ += f;
  } else if (simulated()) {
    b2Body_ApplyForce(body_, forceToB2(f), toB2(p), true);
  }
}

void Body::addTorque(float t) {
  if (fastMover_) {
    fastTorque_ += t;
  } else if (simulated()) {
    b2Body_ApplyTorque(body_, torqueToB2(t), true);
  }
}

void Body::addImpulse(Vec2 i) {
  if (fastMover_) {
    // A fast mover's velocity changes at once by impulse over mass: 6 on mass 2 adds 3. Kinematic
    // and static ones ignore impulses.
    if (type_ == BodyType::Dynamic) velocity_ += i / (mass_ > 0 ? mass_ : 1e-3f);
  } else if (simulated()) {
    b2Body_ApplyLinearImpulseToCenter(body_, forceToB2(i), true);
  }
}

void Body::addImpulseAtPosition(Vec2 i, Vec2 p) {
  if (fastMover_) {
    addImpulse(i);
  } else if (simulated()) {
    b2Body_ApplyLinearImpulse(body_, forceToB2(i), toB2(p), true);
  }
}

// Queues the target for applyMove. A second call before then replaces the target, and a body that
// is not simulated has its node placed at once.
void Body::movePosition(Vec2 target) {
  if (!world_ || !simulated()) {
    node()->setPosition(target);
    return;
  }
  // Whichever of movePosition and moveRotation comes first queues the body; the other only sets
  // its flag, so the body is listed once.
  if (!moveToPosition_ && !moveToRotation_) world_->impl().pendingMoves.emplace_back(this);
  moveToPosition_ = true;
  movePosition_ = target;
}

void Body::moveRotation(float deg) {
  if (!world_ || !simulated()) {
    node()->setRotation(deg);
    return;
  }
  if (!moveToPosition_ && !moveToRotation_) world_->impl().pendingMoves.emplace_back(this);
  moveToRotation_ = true;
  moveRotation_ = deg;
}

void Body::applyMove(float dt) {
  bool movePos = moveToPosition_, moveRot = moveToRotation_;
  // Cleared before the early return, so a move requested just before the body was disabled is not
  // carried out later, and new requests can queue the body again.
  moveToPosition_ = moveToRotation_ = false;
  if (!simulated() || !world_) return;
  if (type_ == BodyType::Kinematic && !fastMover_) {
    // Only the first move saves the velocity. If applyMove ran again before finishMove, it would
    // otherwise save the velocity of the move itself as the one to restore.
    if (!restoreVelocity_) {
      savedVelocity_ = velocity();
      savedAngularVelocity_ = angularVelocity();
      restoreVelocity_ = true;
      world_->impl().restoreMoves.emplace_back(this);
    }
    pushPoseIfMoved();
    // Going from x = 2 to x = 3 with dt = 0.02 takes 50 units/s. Position or rotation, if not
    // asked to move, keeps its saved velocity; dt must not be zero.
    Vec2 v = movePos ? (movePosition_ - position()) / dt : savedVelocity_;
    float w = moveRot ? deltaAngle(rotation(), moveRotation_) / dt : savedAngularVelocity_;
    b2Body_SetLinearVelocity(body_, toB2(v));
    b2Body_SetAngularVelocity(body_, radians(w));
    b2Body_SetAwake(body_, true);
  } else {
    node()->setPose(movePos ? movePosition_ : position(), moveRot ? moveRotation_ : rotation());
  }
}

// Has to follow the step that applyMove prepared, or a kinematic body would carry on past its
// target.
void Body::finishMove() {
  if (!restoreVelocity_) return;
  restoreVelocity_ = false;
  if (B2_IS_NULL(body_)) return;
  b2Body_SetLinearVelocity(body_, toB2(savedVelocity_));
  b2Body_SetAngularVelocity(body_, radians(savedAngularVelocity_));
}

void Body::setGravityScale(float s) {
  gravityScale_ = s;
  if (B2_IS_NON_NULL(body_)) {
    b2Body_SetGravityScale(body_, s);
    // A sleeping body would not start to fall under its new gravity, so it is woken; a scale of 0
    // gives it no reason to.
    if (s != 0 && b2Body_IsEnabled(body_) && b2Body_GetType(body_) != b2_staticBody) b2Body_SetAwake(body_, true);
  }
}

void Body::setLinearDrag(float d) {
  linearDrag_ = d;
  if (B2_IS_NON_NULL(body_)) {
    float linear, angular;
    // applyDamping keeps the damping of kinematic bodies and fast movers at zero, while
    // linearDrag_ remembers the value for a later change of type.
    applyDamping(linear, angular);
    b2Body_SetLinearDamping(body_, linear);
  }
}

void Body::setAngularDrag(float d) {
  angularDrag_ = d;
  if (B2_IS_NON_NULL(body_)) {
    float linear, angular;
    applyDamping(linear, angular);
    b2Body_SetAngularDamping(body_, angular);
  }
}

void Body::setFixedRotation(bool on) {
  fixedRotation_ = on;
  if (B2_IS_NON_NULL(body_)) {
    // Read first so that only the rotation lock changes.
    b2MotionLocks locks = b2Body_GetMotionLocks(body_);
    locks.angularZ = on;
    b2Body_SetMotionLocks(body_, locks);
    applyMass();
  }
}

void Body::setBullet(bool on) {
  bullet_ = on;
  if (B2_IS_NON_NULL(body_)) b2Body_SetBullet(body_, on);
}

// specialIndex_ is this body's slot in the list, or -1 when it is not listed. Removal puts the
// last entry in the gap: [A, B, C] without A becomes [C, B], with C now at 0. The -1 is written
// last because a body that is itself the last entry has just been given its old index again.
void Body::updateSpecial() {
  if (!world_) return;
  auto& list = world_->impl().specialBodies;
  const bool want = B2_IS_NON_NULL(body_) && (fastMover_ || fullKinematicContacts_ || nested_);
  if (want == (specialIndex_ >= 0)) return;
  if (want) {
    specialIndex_ = static_cast<int32_t>(list.size());
    list.push_back(this);
    return;
  }
  list[specialIndex_] = list.back();
  list[specialIndex_]->specialIndex_ = specialIndex_;
  list.pop_back();
  specialIndex_ = -1;
}

void Body::setFastMover(bool on) {
  if (on == fastMover_) return;
  if (B2_IS_NULL(body_)) {
    fastMover_ = on;
    return;
  }
  if (on) {
    // Read before fastMover_ is set, because from then on velocity() returns velocity_ instead of
    // Box2D's value.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    fastMover_ = true;
    updateSpecial();
    fastForce_ = {};
    fastTorque_ = 0;
    applyB2Type();
    // The engine moves the body from here on; any velocity left in Box2D would move it twice.
    b2Body_SetLinearVelocity(body_, {0, 0});
    b2Body_SetAngularVelocity(body_, 0);
  } else {
    fastMover_ = false;
    updateSpecial();
    applyB2Type();
    if (type_ != BodyType::Static) {
      // Given back only after applyB2Type, when the body has its own type again.
      b2Body_SetLinearVelocity(body_, toB2(velocity_));
      b2Body_SetAngularVelocity(body_, radians(angularVelocity_));
    }
  }
  // Contacts are re-filtered: Box2D contacts of fast movers are replaced by sweeps.
  if (world_)
    for (Collider* c : world_->impl().colliders)
      if (c->attached_.get() == this) {
        // Touches made under the old filter end before the new one is set.
        world_->impl().forgetCollider(c);
        c->refilter();
      }
}

bool Body::isAwake() const { return B2_IS_NON_NULL(body_) && b2Body_IsAwake(body_); }
void Body::wakeUp() {
  if (B2_IS_NON_NULL(body_) && b2Body_IsEnabled(body_) && b2Body_GetType(body_) != b2_staticBody)
    b2Body_SetAwake(body_, true);
}
void Body::sleep() {
  if (B2_IS_NON_NULL(body_) && b2Body_IsEnabled(body_)) b2Body_SetAwake(body_, false);
}
bool Body::simulated() const { return B2_IS_NON_NULL(body_) && isActiveAndEnabled(); }

}  // namespace engine
