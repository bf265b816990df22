#pragma once
// Small scene, geometry and input helpers used everywhere in the game.
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Node;
class Button;
}  // namespace engine

namespace Dovrel::Kestrune {

struct HelperFuction {
  // Breadth-first search of t's subtree, t itself first, children in order, inactive
  // nodes included: the first node named exactly `name`, or nullptr.
  static engine::Node* FindFirstChildWithName(engine::Node* t, const std::string& name);
  // The topmost ancestor of t (t itself without a parent).
  static engine::Node* GetBigestParent(engine::Node* t);
  // True when the first touch (the pointer without touches) is NOT over a UI element:
  // the touch is aimed at the game world.
  static bool isClickOverUI();
  // True when the active scene's name differs from `screneName` (asked with "CreateMap":
  // is the play scene running?).
  static bool CheckIsPlayScene(const std::string& screneName);
  // The point of the line through A and B whose y is yC (A, B distinct and sloped).
  static engine::Vec2 GetSpawnPosBaseYPos(engine::Vec2 pointA, engine::Vec2 pointB, float yC);
  // The point of the line through A and B whose x is xC (A.x != B.x).
  static engine::Vec2 GetSpawnPosBaseXPos(engine::Vec2 pointA, engine::Vec2 pointB, float xC);
  // Rotation about the view axis that turns +x onto `direction`, in degrees.
  static float GetQuaternionFromDirection(engine::Vec2 direction);
  static float DirectionToQuaternion(engine::Vec2 direction);
  // True with probability 1/2.
  static bool TrueOrFasle();
  // The pointer's screen position in world space, through the game camera.
  static engine::Vec2 GetMousePosInWorld();
  // A copy of the button under `parent`, with the source's size and screen position.
  static engine::Button* CloneButton(engine::Button* _realButton, engine::Node* parent);
};

}  // namespace Dovrel::Kestrune
