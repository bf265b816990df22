#pragma once
// Screens whose text lines appear one by one, stay a few seconds and clear again
// (TechnocomComputeNode, TeleprompterNode, TelevisionWallNode). A tap shows or hides
// the text; the first crack, break or destruction switches the screen off for good. At
// 0 health the screen stays in place and sparks once, without dust or pieces.
//
// Children: "textOnScreenParent" (the lines, in order; hidden on creation),
// "electricEffect".
#include <vector>

#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/world/machines/MachineParts.h"
#include "game/world/machines/ScreenMachineNode.h"

namespace engine {
class ParticleSystem;
}

namespace Dovrel::Kestrune {

class TextScreenNode : public ScreenMachineNode {
 public:
  static constexpr float lineDelay = 0.15f;

  engine::Ref<engine::ParticleSystem> electricEffect;
  engine::Ref<engine::Node> textOnScreenParent;
  std::vector<engine::Ref<engine::Node>> textOnScreen;

  bool IsRunning() const override { return MachineParts::IsActive(textOnScreenParent.get()); }

 protected:
  void GetAllComponents() override;
  void StartScreen() override;
  void OnBrokenEvent() override;
  void ToggleScreen() override;
  void HideScreen() override;

 private:
  engine::Routine TextEffectAuto();
  engine::RoutineHandle text_;
};

class TechnocomComputeNode : public TextScreenNode {};
class TeleprompterNode : public TextScreenNode {};
class TelevisionWallNode : public TextScreenNode {};

}  // namespace Dovrel::Kestrune
