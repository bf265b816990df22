#pragma once
// Holds the cars under its child "VehicleHolder" frozen (kinematic) until one of the
// building blocks its wall ("wallOfCage") touches starts to move: the blocks are
// polled round-robin, one every 0.15 s. The wall hides when a held car is first
// damaged; a cage whose wall touches no building block hides it at once and never
// releases its cars by itself.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Body;
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

class VehicleControl;

class VehicleCage : public engine::Component {
 public:
  static constexpr float pollInterval = 0.15f;

  std::vector<engine::Ref<VehicleControl>> vehicleControl;
  engine::Ref<engine::Node> wallOfCage;
  std::vector<engine::Ref<engine::Body>> blocksAroundCage;
  bool isHideCage = false;
  bool released = false;  // the watch let the cars go

  void HideCage();

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDestroy() override { stopAllRoutines(); }

 private:
  engine::Routine Watch();
  bool watchPending_ = false;
};

}  // namespace Dovrel::Kestrune
