#include "game/people/CarPart.h"

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/random/Random.h"
#include "game/core/HelperFuction.h"
#include "game/world/BlockSound.h"
#include "game/people/VehicleControl.h"

namespace Dovrel::Kestrune {

void CarPart::onEnable() {
  BlockBase::onEnable();
  if (!HelperFuction::CheckIsPlayScene("CreateMap") && rb2) rb2->setType(engine::BodyType::Static);
}

void CarPart::Damage(float _dame) { BlockBase::Damage(_dame); }

void CarPart::SoundGetDamage(float _dame) { BlockSound::PlayMetalHit(_dame); }

void CarPart::IDamageByFire(float _dame) { BlockBase::IDamageByFire(_dame); }

void CarPart::Dead() {
  BlockBase::Dead();
  if (onDead) {
    auto callback = onDead;  // the callback may detach itself
    callback();
  }
}

void CarPart::OnBrokenEvent() {
  if (VehicleControl* car = parentScript.get()) car->GetDamage();
}

// A caged car is kinematic: a blow would send it flying in a straight line through
// everything, so the first blow on any part lets the car go first.
void CarPart::ReleaseIfCaged() {
  VehicleControl* car = parentScript.get();
  if (car && rb2 && rb2->type() == engine::BodyType::Kinematic) car->OutCage();
}

void CarPart::ISetVelocity(engine::Vec2 force) {
  ReleaseIfCaged();
  const float x = std::clamp(force.x, -maxBlowSpeedX, maxBlowSpeedX);
  const float y = std::clamp(force.y + blowLift, minBlowSpeedY, maxBlowSpeedY);
  ObjectBase::ISetVelocity({x, y});
  ISetAngularForce(engine::Vec2{x, y}.length() * engine::random().range(-200.0f, 200.0f));
}

void CarPart::ISetAngularForce(float force) {
  ReleaseIfCaged();
  ObjectBase::ISetAngularForce(std::clamp(force, -maxSpin, maxSpin));
}

void CarPart::onJointBreak(engine::Joint& joint) {
  BlockBase::onJointBreak(joint);
  if (VehicleControl* car = parentScript.get()) car->StopMove();
}

KESTRUNE_COMPONENT(CarPart, "CarPart", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
