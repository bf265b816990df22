#pragma once
// The seat watcher of a seated person: finds the chair (the nearest "decorate" collider
// within 2 units of the child "Human"'s "Low_Body"), sits the person down on it and,
// when the chair starts to move or is gone, tells the person
// (HumanControl::GetOutTheChair). Without a chair the person just stands.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Body;
}

namespace Dovrel::Kestrune {

class HumanControl;

class HumanInChair : public engine::Component {
 public:
  static constexpr float kChairRadius = 2.0f;
  static constexpr float kCheckGap = 0.1f;

  engine::Ref<HumanControl> human;
  engine::Ref<engine::Body> chairRb2;
  bool toldToGetOut = false;

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override { watching_ = false; }

 private:
  engine::Routine WatchChair();
  bool watching_ = false;
};

}  // namespace Dovrel::Kestrune
