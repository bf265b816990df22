// HumanControl's dozing. A human far from the view that has stood on its feet unhurt for
// kDozeAfter seconds stops its gait, turns its seven constant forces off (they would wake
// its bodies every step) and hangs weightless with its velocities zeroed, so that Box2D
// puts its island to sleep once everything in it is still. Anything that disturbs it
// wakes it: the view coming near, Box2D waking the sleeping bodies (a touch, a blast's
// push, a force), a part pushed while not yet asleep, its feet losing the floor, a hit,
// fire, death or a teleport. Awake again, it has its weight and posture back and walks on.
#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/camera/CameraManager.h"
#include "game/people/HumanControl.h"

namespace Dovrel::Kestrune {

namespace {

float now() { return engine::time().now(); }

constexpr int kQuietStepsToDoze = static_cast<int>(HumanControl::kDozeAfter / engine::kPhysicsStep + 0.5f);

}  // namespace

bool HumanControl::FarFromView() const {
  const engine::Camera* cam = CameraManager::mainCam.get();
  if (!cam || !cam->isActiveAndEnabled()) return false;  // nobody dozes without a view
  const engine::Vec2 lo = cam->viewMin(), hi = cam->viewMax();
  const engine::Vec2 margin = (hi - lo) * kDozeMargin;
  const engine::Vec2 p = node()->position2();
  return p.x < lo.x - margin.x || p.x > hi.x + margin.x || p.y < lo.y - margin.y || p.y > hi.y + margin.y;
}

bool HumanControl::asleep() const {
  const engine::Body* b = partsRb2.empty() ? nullptr : partsRb2.front();
  return b && b->simulated() && !b->isAwake();
}

bool HumanControl::StepTowardsDoze() {
  const float t = now();
  const bool quiet = !inAir && t - lastTimeGetDame >= kNoFlipAfterHit && t - lastTimeDamageByFire >= kNoFlipAfterHit;
  quietSteps_ = quiet && FarFromView() ? quietSteps_ + 1 : 0;
  return quietSteps_ >= kQuietStepsToDoze;
}

void HumanControl::SetForcesEnabled(bool on) {
  for (engine::ConstantForce* c : {head.get(), upLeg1.get(), upLeg2.get(), midLeg1.get(), midLeg2.get(), Foot1.get(), Foot2.get()})
    if (c) c->setEnabled(on);
}

void HumanControl::HangStill() {
  StopRoutines();
  StopConstantForceMove();
  SetForcesEnabled(false);
  dozeGravity_.clear();
  for (engine::Body* b : partsRb2) {
    dozeGravity_.push_back(b->gravityScale());
    b->setGravityScale(0);
    b->setVelocity({0, 0});
    b->setAngularVelocity(0);
  }
  sleptInDoze_ = false;
}

void HumanControl::LetGo() {
  for (size_t i = 0; i < partsRb2.size() && i < dozeGravity_.size(); ++i) partsRb2[i]->setGravityScale(dozeGravity_[i]);
  dozeGravity_.clear();
  for (engine::Body* b : partsRb2) b->wakeUp();
  SetForcesEnabled(true);
  // The next posture step sees the feet touch down and restores the standing forces.
  inAir = true;
  airSteps_ = 0;
}

void HumanControl::Doze() {
  if (isDozing || isDead || isSeated) return;
  isDozing = true;
  HangStill();
}

void HumanControl::WakeUp() {
  if (!isDozing) return;
  isDozing = false;
  quietSteps_ = 0;
  LetGo();
  if (isActiveAndEnabled()) StartWalking();
}

bool HumanControl::DisturbedWhileStill() {
  if (asleep()) {
    sleptInDoze_ = true;
    return false;
  }
  if (sleptInDoze_) return true;  // Box2D woke it
  const float fast = kWakeSpeed * kWakeSpeed;
  for (const engine::Body* b : partsRb2) {
    const engine::Vec2 v = b->velocity();
    if (b->simulated() && v.x * v.x + v.y * v.y > fast) return true;
  }
  return false;
}

bool HumanControl::DisturbedInDoze() {
  if (!FarFromView()) return true;
  airSteps_ = totalFootCollision > 0 ? 0 : airSteps_ + 1;
  if (airSteps_ >= kAirSteps) return true;  // the floor went away
  return DisturbedWhileStill();
}

}  // namespace Dovrel::Kestrune
