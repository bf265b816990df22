#pragma once
// The rectangle of a UI node.
//
// Two kinds of coordinates: a UI node's world position (Node::position2) is in screen
// pixels, bottom-left origin, at the rectangle's pivot; its local position and size are
// in reference units of its parent (the Canvas turns reference units into pixels
// through its node's scale). Local scale and z rotation are the node's own.
//
// Layout follows the parent's rectangle through anchors (fractions 0..1 of it):
//   size        = (anchorMax - anchorMin) * parentSize + sizeDelta
//   pivot point = lerp(anchorMin point, anchorMax point, pivot) + anchoredPosition
// Equal anchors keep a fixed size; spread anchors stretch with the parent. Every read
// brings the layout up to date (a few comparisons when nothing changed) and writes the
// node's local position (so Node::position2 agrees once laid out, as after every draw;
// worldPosition() lays out first). Moves made on the node itself (a tween on local x, a world
// position set on the node) are folded into anchoredPosition at the next read; a fresh
// copy is best placed with setWorldPosition, which lays out first. A GridLayout on the
// parent owns its children's anchors, size and position.
#include "engine/core/Math.h"
#include "engine/render/Painter.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;      // reference units
  Vec2 sizeDelta{100, 100};   // reference units added to the anchored span

  int activationOrder() const override { return kBuiltinOrder; }
  static RectTransform* of(const Node* n);

  // Current size in reference units (local, before the node's scale).
  Vec2 size() const;
  // Changes sizeDelta so that size() becomes `s`.
  void setSize(Vec2 s);
  float width() const { return size().x; }
  float height() const { return size().y; }
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // The rectangle in the node's own local units, origin at the pivot.
  RectPx localRect() const;
  // Bounding box in screen pixels (the exact rectangle when not rotated).
  RectPx worldRect() const;
  // The unrotated rectangle in screen pixels around the world centre (for drawing).
  RectPx screenRect() const;
  Vec2 worldCenter() const;
  // Pivot position in screen pixels.
  Vec2 worldPosition() const;
  void setWorldPosition(Vec2 px);
  bool containsScreenPoint(Vec2 px) const;
  // Screen pixels per reference unit at this node (vertical axis).
  float pixelsPerUnit() const;

  // Brings this rectangle and its ancestors up to date.
  void refresh() const { layout(); }

  // The area a rectangle offers its children: its size and pivot.
  struct Frame {
    Vec2 size;
    Vec2 pivot;
  };

 protected:
  friend class UiSystem;
  // Lays out `n` and its ancestors; the frame `n` offers its children.
  static Frame frameOf(const Node* n);
  Frame childFrame() const { return {size_, pivot}; }
  void layout() const;
  // Layout inside the parent's frame (already current): tree walks lay out each
  // node once, top-down.
  virtual void layoutIn(const Frame& parent) const;
  // The queries without bringing the layout up to date first.
  RectPx cachedLocalRect() const;
  RectPx cachedScreenRect() const;
  bool cachedContains(Vec2 px) const;
  // Layout is a cache over the authored fields; it may fold node moves into them.
  RectTransform& self() const { return const_cast<RectTransform&>(*this); }

  struct Inputs {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, parentSize, parentPivot;
    bool operator==(const Inputs&) const = default;
  };
  mutable Inputs last_;
  mutable Vec2 size_;
  mutable Vec2 writtenLocal_;  // local position the last layout wrote
  mutable bool laidOut_ = false;
};

}  // namespace engine
