// HumanControl's seat. A seated human is posed sitting (thighs turned forward about the
// hips, shins turned back down about the knees, forearms forward) and hangs weightless and
// still in that pose, its forces off, so that Box2D puts it to sleep; the hip and knee
// limits are widened while it sits so that the pose is within them. It gets out of the
// chair (GetOutTheChair) when its seat watcher sees the chair move, or when it is woken,
// pushed, hit, burnt, teleported or killed: its weight, forces and limits are back, the
// puppet string stands it up, and it walks.
#include <algorithm>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"
#include "game/people/HumanControl.h"
#include "game/people/HumanInChair.h"

namespace Dovrel::Kestrune {

namespace {

constexpr float kHip = 90;     // thighs horizontal
constexpr float kKnee = -90;   // shins vertical again
constexpr float kElbow = 60;   // forearms forward, over a table
constexpr float kHoldMargin = 5;

// Turns nodes about a world point by `deg` (counter-clockwise).
void turnAbout(std::initializer_list<engine::Node*> nodes, engine::Vec2 pivot, float deg) {
  const float r = deg * 3.14159265f / 180.f, c = std::cos(r), s = std::sin(r);
  for (engine::Node* n : nodes) {
    if (!n) continue;
    const engine::Vec2 d = n->position2() - pivot;
    n->setPosition(pivot + engine::Vec2{c * d.x - s * d.y, s * d.x + c * d.y});
    n->setRotation(n->rotation() + deg);
  }
}

}  // namespace

void HumanControl::PoseSitting() {
  // Facing +x the thighs turn counter-clockwise; a turned-round human is mirrored.
  const float side = node()->localScale().x < 0 ? -1.f : 1.f;
  auto named = [this](const std::string& n) { return HelperFuction::FindFirstChildWithName(node(), n); };
  seatLimits_.clear();
  auto hold = [this](engine::Node* n, float angle) {
    auto* j = n ? n->getComponent<engine::HingeJoint>() : nullptr;
    if (!j) return;
    seatLimits_.push_back({engine::Ref<engine::HingeJoint>(j), j->lowerAngle(), j->upperAngle()});
    const float lo = std::min(j->lowerAngle(), j->upperAngle()), hi = std::max(j->lowerAngle(), j->upperAngle());
    j->setLimits(std::min(lo, angle - kHoldMargin), std::max(hi, angle + kHoldMargin));
  };
  for (const char* k : {"1", "2"}) {
    engine::Node* thigh = named(std::string("Up_Leg") + k);
    engine::Node* shin = named(std::string("Mid_leg") + k);
    engine::Node* foot = named(std::string("Foot") + k);
    auto* hip = thigh ? thigh->getComponent<engine::HingeJoint>() : nullptr;
    auto* knee = shin ? shin->getComponent<engine::HingeJoint>() : nullptr;
    if (!hip || !knee) continue;
    turnAbout({thigh, shin, foot}, hip->worldAnchor(), kHip * side);
    turnAbout({shin, foot}, knee->worldAnchor(), kKnee * side);
    hold(thigh, kHip * side);
    hold(shin, kKnee * side);
    engine::Node* forearm = named(std::string("Low_Arm") + k);
    if (auto* elbow = forearm ? forearm->getComponent<engine::HingeJoint>() : nullptr)
      turnAbout({forearm}, elbow->worldAnchor(), kElbow * side);
  }
}

void HumanControl::CheckSeat() {
  // Before the first physics step: the standing body that overlaps the chair is posed
  // clear of it before Box2D sees the two touch.
  const HumanInChair* seat = node()->parent() ? node()->parent()->getComponent<HumanInChair>() : nullptr;
  if (seat && seat->chairRb2 && !seat->toldToGetOut) SitDown();
}

void HumanControl::SitDown() {
  if (isSeated || isDead) return;
  if (isDozing) {
    isDozing = false;
    LetGo();
  }
  isSeated = true;
  dontWalk = true;
  PoseSitting();
  HangStill();
}

void HumanControl::GetOutTheChair() {
  if (!isSeated) return;
  isSeated = false;
  for (const HeldLimits& h : seatLimits_)
    if (h.joint) h.joint->setLimits(h.lower, h.upper);
  seatLimits_.clear();
  LetGo();
  dontWalk = false;
  if (isActiveAndEnabled()) StartWalking();
}

}  // namespace Dovrel::Kestrune
