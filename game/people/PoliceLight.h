#pragma once
// The flashing lights of a police car, on a node under one of its parts: the node's
// direct children are the lamps, lit one at a time in turn every half second. The
// lights go dark for good when the part that carries them dies.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
}

namespace Dovrel::Kestrune {

class CarPart;

class PoliceLight : public engine::Component {
 public:
  static constexpr float flashInterval = 0.5f;

  std::vector<engine::Ref<engine::Node>> lightList;
  bool isStopLight = false;
  engine::Ref<CarPart> carPartHoldLight;

  // Lights off for good.
  void StopLight();
  // The lamp now lit, or -1.
  int LitLight() const;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine Flash();
  engine::RoutineHandle flashing_;
};

}  // namespace Dovrel::Kestrune
