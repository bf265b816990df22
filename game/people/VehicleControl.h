#pragma once
// The controller on the root of a car: the car's direct children are its parts
// (CarPart, Wheel, GasTank), held to the part named "Body" by joints. A car with
// `isMove` pushes its "Body" to the right while two or more wheels touch something,
// waiting half a second each time it comes down on its wheels; the first destroyed
// part stops it for good and sets every part alight. It is switched off 20 units
// beyond either map border (once the borders are placed for the map). Inside a VehicleCage the car hangs frozen (kinematic)
// until the cage releases it. A parked car (without `isMove`) has its brake on: its
// wheels' hinges hold them with a motor at rest, so a shove slides or tips the car but
// does not send it rolling away for ever.
//
// The root has no body, collider or joint and none of the world-object steps of
// ObjectBase run for it.
//
// Template fields: "ID" (the car's kind), "isMove" (bool, default false).
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/world/ObjectBase.h"

namespace engine {
class Body;
}

namespace Dovrel::Kestrune {

class CarPart;

class VehicleControl : public ObjectBase {
 public:
  static constexpr float moveForce = 500;
  static constexpr float limitMoveSpeed = 15;
  static constexpr float startUpDelay = 0.5f;  // after the second wheel touches down
  static constexpr float outOfMapMargin = 20;
  // Of each wheel's brake: more than the ground's grip on a wheel of the heaviest car.
  static constexpr float parkingBrakeTorque = 5000;

  // Authored.
  bool isMove = false;

  // Set up on creation.
  std::vector<engine::Ref<engine::Body>> childsRb2;
  std::vector<engine::Ref<CarPart>> childsPart;
  engine::Ref<engine::Body> bodyRb2;

  // State.
  bool getDamageFirstTime = false;
  int wheelActiveCount = 0;
  int wheelActiveInLastFrame = 0;
  float startUpTime = 0;
  bool isDriving = false;  // the driving force was applied in the last frame
  std::function<void()> outCageAction;

  // First damage: once per car, every part burns, the car leaves its cage.
  void GetDamage();
  // Every part's body dynamic.
  void OutCage();
  // A part's joint broke; the car drives on while two wheels count.
  void StopMove() {}
  // Each frame: the driving force, the start-up pause and the map-edge switch-off.
  void Move();

  bool IsBurning() const;

 protected:
  void onCreate() override;
  void onStart() override {}
  void onEnable() override {}
  void onDisable() override {}
  void onDestroy() override;
  void onUpdate() override { Move(); }

 private:
  void CheckCage();
  void HoldWheels();
};

}  // namespace Dovrel::Kestrune
