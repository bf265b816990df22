#pragma once
// One touch of the current frame. Positions are screen pixels, bottom-left origin.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = -1;      // smallest id not in use when the touch began; reused afterwards
  Vec2 position;
  Vec2 deltaPosition;     // movement since the previous frame (0 in the Began frame)
  TouchPhase phase = TouchPhase::Cancelled;
  Vec2 startPosition;     // where it began
  bool beganOverUi = false;  // the UI query answered yes at its Began frame
};

}  // namespace engine
