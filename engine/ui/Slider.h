#pragma once
// A horizontal slider with a value 0..1. Pressing on the knob drags it from where it
// was grabbed; pressing elsewhere on the track jumps there first.
// Look: with a `handle` node, the handle is moved along its parent's rectangle
// (its anchors' x = value) and an optional `fill` node stretches from the left to the
// value; without one, a built-in track, fill and knob.
#include "engine/core/Ref.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiLook.h"

namespace engine {

class Node;

class Slider : public UiControl {
 public:
  Ref<Node> handle;
  Ref<Node> fill;
  Color trackColor = uilook::kTrack;
  Color fillColor = uilook::kFill;
  Color knobColor = uilook::kKnob;

  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0..1; handlers run when the value changed and `notify` is set.
  void setValue(float v, bool notify = true);

  void onEnable() override;
  void prepareLook() override { applyToNodes(); }
  void draw(const UiDrawArgs& a) override;

 protected:
  void onPress(Vec2 px) override;
  void onDrag(Vec2 px) override;

 private:
  // The screen span the knob centre travels, and the value at a pointer x.
  RectPx trackPx() const;
  float valueAt(Vec2 px) const;
  void applyToNodes();
  float value_ = 0;
  float grabOffset_ = 0;
};

}  // namespace engine
