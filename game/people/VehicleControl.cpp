/*
 * Drives a car by pushing one body and manages when its parts are free to move. onCreate lists the
 * children's bodies and parts, holds or frees the bodies depending on a cage above, and brakes a
 * parked car. Move then runs each frame and relies on wheelActiveCount, which is kept up to date
 * from outside this class. GetDamage is the one-time turning point: it ends the driving, sets the
 * parts burning and frees the car.
 */
#include "game/people/VehicleControl.h"

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/physics/HingeJoint.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/HelperFuction.h"
#include "game/map/MapManager.h"
#include "game/people/CarPart.h"
#include "game/people/VehicleCage.h"
#include "game/people/Wheel.h"

namespace Dovrel::Kestrune {

using engine::Node;

namespace {
// The borders stay hidden from a map's build until they are placed for it a frame later;
// until then they still stand where the last map put them.
bool BordersPlaced() {
  MapManager* maps = MapManager::instance.get();
  // With no map manager or no left border there is nothing to wait for, which counts as placed.
  return !maps || !maps->leftBorder || maps->leftBorder->activeSelf();
}
}  // namespace

void VehicleControl::onCreate() {
  childsRb2.clear();
  for (Node* c : node()->children()) childsRb2.emplace_back(c->getComponent<engine::Body>());
  // Needs childsRb2 filled, since the body types are set through that list.
  CheckCage();
  childsPart.clear();
  for (Node* c : node()->children()) {
    auto* part = c->getComponent<CarPart>();
    childsPart.emplace_back(part);
    if (part) part->parentScript = this;
  }
  Node* body = HelperFuction::FindFirstChildWithName(node(), "Body");
  bodyRb2 = body ? body->getComponent<engine::Body>() : nullptr;
  if (!isMove) HoldWheels();
}

void VehicleControl::HoldWheels() {
  for (Node* c : node()->children()) {
    if (!c->getComponent<Wheel>()) continue;
    if (auto* hinge = c->getComponent<engine::HingeJoint>()) {
      hinge->setMotorSpeed(0);
      hinge->setMaxMotorTorque(parkingBrakeTorque);
      hinge->setUseMotor(true);
    }
  }
}

// Looks through all ancestors, so the cage may be any number of levels up; with none found the
// bodies are made dynamic.
void VehicleControl::CheckCage() {
  for (Node* p = node()->parent(); p; p = p->parent())
    if (p->getComponent<VehicleCage>()) {
      for (auto& rb : childsRb2)
        if (rb) rb->setType(engine::BodyType::Kinematic);
      return;
    }
  OutCage();
}

void VehicleControl::OutCage() {
  for (auto& rb : childsRb2)
    if (rb) rb->setType(engine::BodyType::Dynamic);
}

void VehicleControl::Move() {
  isDriving = false;
  if (!isMove) return;
  const float now = engine::time().now();
  if (!getDamageFirstTime && wheelActiveCount > 1 && now >= startUpTime && bodyRb2) {
    bodyRb2->addForce({moveForce, 0});
    engine::Vec2 v = bodyRb2->velocity();
    // Only the sideways speed is capped, so 18 becomes 15 while falling speed is kept. The cap
    // applies just in frames that drive.
    bodyRb2->setVelocity({std::clamp(v.x, -limitMoveSpeed, limitMoveSpeed), v.y});
    isDriving = true;
  }
  // Going from one wheel or none to two or more restarts the pause: at 10.0 s the start-up time
  // becomes 10.5 s, and later frames add no force until then. The previous count must be
  // overwritten only after this test.
  if (wheelActiveInLastFrame <= 1 && wheelActiveCount > 1) startUpTime = now + startUpDelay;
  wheelActiveInLastFrame = wheelActiveCount;
  if (!childsPart.empty() && childsPart.front() && BordersPlaced()) {
    // The first child's position stands for the car, because the root has no body to carry it
    // along. With the right border at 100, the car is switched off past 120.
    const float x = childsPart.front()->node()->position2().x;
    if (x < MapManager::leftBorderPos.x - outOfMapMargin || x > MapManager::rightBorderPos.x + outOfMapMargin)
      node()->setActive(false);
  }
}

void VehicleControl::GetDamage() {
  if (getDamageFirstTime) return;
  // Set before the parts are lit, so a call that comes back here from them returns at once. Move
  // also reads it and stops driving.
  getDamageFirstTime = true;
  for (auto& part : childsPart)
    if (part) part->IStartBurn();
  OutCage();
  // For a caged car this hides the wall; it is empty when no cage has set it.
  if (outCageAction) outCageAction();
}

bool VehicleControl::IsBurning() const {
  return std::any_of(childsPart.begin(), childsPart.end(), [](const auto& p) { return p && p->isBurning; });
}

void VehicleControl::onDestroy() { engine::killTweensOf(node()); }

KESTRUNE_COMPONENT(VehicleControl, "VehicleControl", ObjectBase::AddFields(f);
                   f.add<bool>("isMove", &VehicleControl::isMove));

}  // namespace Dovrel::Kestrune
