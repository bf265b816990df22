/*
 * Computes a UI rectangle's size and pivot point from its parent's frame and writes the result to
 * the node's local position. Reads go through layout(), which climbs to the nearest ancestor with
 * a rectangle, lays that one out first and then calls layoutIn(). The cached queries skip this and
 * rely on a layoutIn() done just before. size_, writtenLocal_ and last_ keep the last result and
 * its inputs, so an unchanged rectangle is left alone and a move made on the node shows up as a
 * difference from writtenLocal_.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::of(const Node* n) { return n ? n->getComponent<RectTransform>() : nullptr; }

RectTransform::Frame RectTransform::frameOf(const Node* n) {
  // A node without a rectangle passes its parent's area through.
  for (; n; n = n->parent()) {
    if (const RectTransform* rt = of(n)) {
      rt->layout();
      return {rt->size_, rt->pivot};
    }
  }
  return {UiSystem::current().screenSize(), {0, 0}};
}

void RectTransform::layout() const {
  if (node()) layoutIn(frameOf(node()->parent()));
}

void RectTransform::layoutIn(const Frame& f) const {
  Node* n = node();
  if (!n) return;
  Node* parent = n->parent();
  // The grid gets its turn before the fields are copied into `in`, so what it sets on this
  // rectangle counts in the same pass.
  bool gridOwned = false;
  if (parent)
    if (auto* grid = parent->getComponent<GridLayout>(); grid && grid->enabled())
      gridOwned = grid->placeChild(self(), f.size);

  Vec3 local = n->localPosition();
  Vec2 current = local.xy();
  // Written 10, found 13: anchoredPosition grows by 3, so the layout below keeps the node at 13.
  // Before the first layout writtenLocal_ means nothing yet, so no move is folded then.
  if (laidOut_ && !gridOwned && !(current == writtenLocal_)) self().anchoredPosition += current - writtenLocal_;
  Inputs in{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, f.size, f.pivot};
  // The position check matters under a grid: a child moved by hand has unchanged inputs there but
  // must still be put back.
  if (laidOut_ && in == last_ && current == writtenLocal_) return;

  // Local coordinates start at the parent's pivot. Parent width 200 with pivot 0.5 puts its left
  // edge at -100; anchors 0.25 and 0.75 then give -50 and 50, and a sizeDelta of -20 leaves a
  // width of 80.
  Vec2 parentMin = -mul(f.pivot, f.size);
  Vec2 aMin = parentMin + mul(anchorMin, f.size);
  Vec2 aMax = parentMin + mul(anchorMax, f.size);
  size_ = mul(anchorMax - anchorMin, f.size) + sizeDelta;
  Vec2 p = aMin + mul(aMax - aMin, pivot) + anchoredPosition;
  if (!(p == current)) n->setLocalPosition(Vec3(p, local.z));
  writtenLocal_ = p;
  last_ = in;
  laidOut_ = true;
}

Vec2 RectTransform::size() const {
  layout();
  return size_;
}

void RectTransform::setSize(Vec2 s) {
  layout();
  // From width 80 to 100, a sizeDelta of -20 becomes 0. Updating size_ and last_ as well lets the
  // next layout find nothing to do.
  sizeDelta += s - size_;
  size_ = s;
  last_.sizeDelta = sizeDelta;
}

RectPx RectTransform::localRect() const {
  layout();
  return cachedLocalRect();
}

RectPx RectTransform::cachedLocalRect() const {
  // A sizeDelta below minus the anchored span makes size_ negative; rectangles treat that as
  // empty, while size() returns it as it is.
  Vec2 s{std::max(0.0f, size_.x), std::max(0.0f, size_.y)};
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

RectPx RectTransform::worldRect() const {
  RectPx r = localRect();
  if (!node()) return r;
  Vec2 c[4] = {node()->transformPoint({r.x, r.y}), node()->transformPoint({r.x + r.w, r.y}),
               node()->transformPoint({r.x, r.y + r.h}), node()->transformPoint({r.x + r.w, r.y + r.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

RectPx RectTransform::screenRect() const {
  layout();
  return cachedScreenRect();
}

RectPx RectTransform::cachedScreenRect() const {
  RectPx r = cachedLocalRect();
  if (!node()) return r;
  Vec2 c = node()->transformPoint({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
  // Only the centre goes through the full transform; the size takes the absolute scale, so a
  // mirrored node still gets a positive width.
  Vec2 s = node()->lossyScale();
  float w = r.w * std::fabs(s.x), h = r.h * std::fabs(s.y);
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Vec2 RectTransform::worldCenter() const {
  RectPx r = localRect();
  return node() ? node()->transformPoint({r.x + r.w * 0.5f, r.y + r.h * 0.5f}) : Vec2{};
}

Vec2 RectTransform::worldPosition() const {
  layout();
  return node() ? node()->position2() : Vec2{};
}

void RectTransform::setWorldPosition(Vec2 px) {
  Node* n = node();
  if (!n) return;
  // Folds in earlier moves first, so the difference measured below is this move alone.
  layout();
  n->setPosition(px);
  Vec2 moved = n->localPosition().xy();
  anchoredPosition += moved - writtenLocal_;
  writtenLocal_ = moved;
  last_.anchoredPosition = anchoredPosition;
}

bool RectTransform::containsScreenPoint(Vec2 px) const {
  layout();
  return cachedContains(px);
}

bool RectTransform::cachedContains(Vec2 px) const {
  RectPx r = cachedLocalRect();
  const Node* n = node();
  if (!n) return false;
  Vec2 s = n->lossyScale();
  // A zero scale has no inverse, so a flattened node contains no point.
  if (s.x == 0 || s.y == 0) return false;
  return r.contains(n->inverseTransformPoint(px));
}

float RectTransform::pixelsPerUnit() const {
  layout();
  return node() ? std::fabs(node()->lossyScale().y) : 1.0f;
}

}  // namespace engine
