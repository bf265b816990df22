#pragma once
// The seat watcher of a seated person: finds the chair (a "decorate" collider within 2
// units of the child "Human"'s "Low_Body") and, when the chair starts to move, tells
// the person (HumanControl::GetOutTheChair).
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
