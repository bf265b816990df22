#pragma once
// Base of the widgets that react to the pointer (buttons, sliders, toggles).
// UiSystem routes the first touch: the control under the press gets press, drag
// and release; `over` tells whether the pointer is over this same control.
// A control always takes hits on its rectangle; a non-interactable one blocks the
// pointer but ignores it.
#include "engine/core/Math.h"
#include "engine/ui/UiElement.h"

namespace engine {

class UiControl : public UiElement {
 public:
  bool interactable = true;

  bool takesHits() const override { return true; }
  // Held by the pointer, which is over it: the pressed look.
  bool pressedLook() const { return held_ && over_; }
  bool held() const { return held_; }

  // Pointer routing (UiSystem).
  void press(Vec2 px);
  void drag(Vec2 px, bool over);
  void release(Vec2 px, bool over);
  void cancel();

  // Called before this node draws: push the state look to target graphics.
  virtual void prepareLook() {}

  void onDisable() override;

 protected:
  virtual void onPress(Vec2) {}
  virtual void onDrag(Vec2) {}
  virtual void onRelease(Vec2, bool /*over*/) {}
  bool held_ = false, over_ = false;
};

}  // namespace engine
