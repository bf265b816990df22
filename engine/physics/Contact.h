#pragma once
// Payloads of contact notifications and ray hits.
#include "engine/core/Math.h"

namespace engine {

class Body;
class Collider;
class Node;

// A contact begin or end, as seen by one side of a pair of colliders.
// Delivered after the physics step (Component::onContactBegin / onContactEnd) to the
// components of the receiving collider's node and, if different, of its body's node.
struct Contact {
  Collider* collider = nullptr;  // the receiver's own collider
  Collider* other = nullptr;     // null on an end event whose other collider was destroyed
  Body* otherBody = nullptr;     // null when the other collider has no body
  Node* otherNode = nullptr;
  // Receiver's velocity minus the other's, world units/s, captured when the contact
  // began, before the solver responded. Zero on end events.
  Vec2 relativeVelocity;
};

// Result of a ray or shape cast. Converts to false when nothing was hit.
struct RaycastHit {
  Collider* collider = nullptr;
  Body* body = nullptr;  // the collider's attached body (null: static, no body)
  Node* node = nullptr;  // the collider's node
  Vec2 point;            // world point of the hit (the origin for a start inside)
  Vec2 normal;           // surface normal (minus the direction for a start inside)
  float distance = 0;    // world units along the normalised direction
  float fraction = 0;    // distance / cast length
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
