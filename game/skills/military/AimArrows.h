#pragma once
// The aim indicator of the drag skills that point a weapon (RPG, A-10): the three arrow
// images under the in-game UI element "DirectionArrow", laid along the drag in screen
// space and turned to its direction.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

namespace Dovrel::Kestrune {

struct AimArrows {
  // The arrow never reaches farther than this from the touch-down point (pixels).
  static constexpr float MAX_LENGTH = 260;

  std::vector<engine::Ref<engine::Node>> directionImages;

  // Finds "DirectionArrow" in the scene and keeps its children; logs when it is missing.
  void Find(const char* owner);
  void ShowDirectionImages();
  void HideDirectionImages();
  // Places image i at fraction `at[i]` of the way from `start` to the end point (the
  // pointer, pulled back to MAX_LENGTH), all turned to the direction start -> pointer.
  void Place(engine::Vec2 start, engine::Vec2 pointer, const float (&at)[3]);
  // The end point of the arrow for a drag from `start` to `pointer`.
  static engine::Vec2 EndPoint(engine::Vec2 start, engine::Vec2 pointer);
};

}  // namespace Dovrel::Kestrune
