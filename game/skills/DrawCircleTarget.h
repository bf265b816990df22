#pragma once
// The attack circle: a screen-space marker that flashes where the finger lifted off.
// Every skill manager class shares the one node named "attackCircle" of the in-game UI.
namespace engine {
class Node;
}

namespace Dovrel::Kestrune {

// Seconds the circle takes to shrink from scale 1 to 0.
inline constexpr float kAttackCircleShrinkTime = 0.25f;

// The scene's node "attackCircle" (breadth-first over the roots), or nullptr.
engine::Node* FindAttackCircle();
// Stops the circle's tweens, shows it at the pointer position (screen pixels) at scale 1
// and shrinks it to 0 in kAttackCircleShrinkTime (InOutSine), then hides it.
// Does nothing without a circle.
void DrawCircleTargetAtPointer(engine::Node* attackCircle);
void StopAttackCircleTweens(engine::Node* attackCircle);

}  // namespace Dovrel::Kestrune
