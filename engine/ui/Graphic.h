#pragma once
// A UI element with a colour (images, texts, panels). Controls lay a state look
// (pressed darkening, disabled grey) over the authored colour without changing it.
#include "engine/core/Math.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Graphic : public UiElement {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  bool takesHits() const override { return raycastTarget; }
  // Multiplier on `color`; `grey` first turns the colour to its grey value.
  void setStateLook(Color tint, bool grey) {
    stateTint_ = tint;
    grey_ = grey;
  }
  // The colour to draw with: `color` with the state look applied.
  Color drawColor() const;

 private:
  Color stateTint_ = Color::white();
  bool grey_ = false;
};

}  // namespace engine
