#pragma once
// Base of everything the UI draws or hit-tests: a component on a node with a
// RectTransform below a Canvas.
#include "engine/render/Painter.h"
#include "engine/scene/Component.h"

namespace engine {

// Where an element draws this frame, in screen pixels.
struct UiDrawArgs {
  Painter& painter;
  RectPx rect;          // the node's rectangle, unrotated, around its world centre
  float angle = 0;      // world rotation of the node, degrees
  float pxPerUnit = 1;  // screen pixels per reference unit at this node (vertical)
};

class UiElement : public Component {
 public:
  int activationOrder() const override { return kBuiltinOrder; }
  virtual void draw(const UiDrawArgs&) {}
  // Whether the element catches the pointer inside its node's rectangle.
  virtual bool takesHits() const { return false; }
};

}  // namespace engine
