#pragma once
// An on/off switch, flipped by a click. Look: a `checkmark` node shown only while on
// (its node is activated and deactivated); without one, a built-in switch.
#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiLook.h"

namespace engine {

class Node;

class Toggle : public UiControl {
 public:
  Ref<Node> checkmark;
  Color onColor = uilook::kSwitchOn;
  Color offColor = uilook::kSwitchOff;
  Color knobColor = uilook::kKnob;

  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Handlers run when the state changed and `notify` is set.
  void setIsOn(bool on, bool notify = true);

  void onEnable() override { applyToNodes(); }
  void draw(const UiDrawArgs& a) override;

 protected:
  void onRelease(Vec2, bool over) override;

 private:
  void applyToNodes();
  bool isOn_ = false;
};

}  // namespace engine
