#pragma once
// An object the block editor (SetBlockManager) can pick up and move by touch: building
// blocks, bombs and bullets. The editor calls, for one touch:
//   IOnSelecting()            once, when the touch begins on the object
//   IOnDraging(_deltaPos)     for every movement, with the finger's world movement
//   IOnEndSelecting()         once, when the finger lifts (or the next touch begins)
// Expected behaviour: selecting remembers the main sprite's colour and tints it
// kSelectingColor (a block also cuts its own joint and the joints hanging on it);
// dragging moves the object's position by exactly the delta; ending restores the colour
// (bombs and bullets also move their rigid body to the new position).
#include "engine/core/Math.h"

namespace Dovrel::Kestrune {

class IClickableToMoveBlock {
 public:
  // The tint of an object while the editor holds it.
  static constexpr engine::Color kSelectingColor = engine::Color::yellow();

  virtual ~IClickableToMoveBlock() = default;
  virtual void IOnSelecting() = 0;
  virtual void IOnDraging(engine::Vec2 _deltaPos) = 0;
  virtual void IOnEndSelecting() = 0;
};

}  // namespace Dovrel::Kestrune
