#pragma once
// A cage around a room of people: its humans (under "HumanHolder") walk to and fro on the
// layer "humanInCage" inside the wall collider of "wallOfCage" (layer "humanCage"). The
// building blocks the wall overlaps are watched one at a time; the first that moves
// (CageBlockMoves) frees every human. A hit on a caged human hides the wall for all.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Body;
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

class HumanControl;

class HumanCage : public engine::Component {
 public:
  static constexpr float kPollGap = 0.15f;

  std::vector<HumanControl*> humanControl;
  engine::Ref<engine::Node> wallOfCage;
  std::vector<engine::Ref<engine::Body>> blockOverFloorCageRb2;

  void HideCage();
  bool watching() const { return watch_.valid() || watchPending_; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  engine::Routine Watch();
  engine::RoutineHandle watch_;
  bool watchPending_ = false;
};

}  // namespace Dovrel::Kestrune
