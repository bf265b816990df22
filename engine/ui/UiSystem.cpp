/*
 * Draws the canvases, finds the node under a point and routes the first touch to a control.
 * Drawing and hit testing walk the same trees, handing each node's frame down to its children, but
 * in opposite orders: what is drawn last is hit first. update() turns touch phases into
 * pointerDown(), pointerMove() and pointerUp(), with pressed_ holding the control in between. A
 * simulated press takes the place of real touches while it runs, normally for two updates.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiElement.h"

namespace engine {
namespace {

bool ownsCanvas(const Node* n) { return n->getComponent<Canvas>() != nullptr; }

// First live control on the node or its ancestors.
UiControl* controlAbove(Node* n) {
  // A hit on a graphic inside a button reaches the button this way. A live control that is not
  // interactable also ends the climb, so nothing behind it gets the press.
  for (; n; n = n->parent())
    for (auto& c : n->components())
      if (auto* ctl = dynamic_cast<UiControl*>(c.get()); ctl && ctl->isActiveAndEnabled()) return ctl;
  return nullptr;
}

}  // namespace

UiSystem& UiSystem::current() {
  static UiSystem system;
  return system;
}

void UiSystem::setScreenSize(Vec2 px) {
  // An empty size is ignored and the last usable one stays.
  if (px.x > 0 && px.y > 0) screenSize_ = px;
}

void UiSystem::addCanvas(Canvas* c) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& r) { return !r; }),
                  canvases_.end());
  for (auto& r : canvases_)
    if (r.get() == c) return;
  canvases_.emplace_back(c);
}

void UiSystem::removeCanvas(Canvas* c) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [c](const Ref<Canvas>& r) { return !r || r.get() == c; }),
                  canvases_.end());
}

const std::vector<Canvas*>& UiSystem::sortedCanvases() const {
  // The result refers to sorted_, which the next call refills; a loop that may trigger another
  // call needs its own copy, as in draw().
  sorted_.clear();
  for (auto& r : canvases_)
    if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) sorted_.push_back(c);
  // Insertion sort: stable, no allocation, and there are only a few canvases.
  for (size_t i = 1; i < sorted_.size(); ++i)
    for (size_t j = i; j > 0 && sorted_[j - 1]->sortOrder > sorted_[j]->sortOrder; --j)
      std::swap(sorted_[j - 1], sorted_[j]);
  return sorted_;
}

// ---- drawing ----

void UiSystem::draw(Painter& p) {
  // Must come before any layout, since a canvas with no rectangle above it takes the screen size
  // as its frame.
  setScreenSize(p.screenSize());
  // Own list: a hit test run from a draw step must not disturb the loop.
  drawList_ = sortedCanvases();
  for (Canvas* c : drawList_) drawNode(p, c->node(), RectTransform::frameOf(c->node()->parent()));
}

void UiSystem::drawNode(Painter& p, Node* n, const RectTransform::Frame& parent) {
  if (!n || !n->activeInHierarchy()) return;
  RectTransform::Frame frame = parent;  // a node without a rectangle passes it through
  if (RectTransform* rt = RectTransform::of(n)) {
    // The parent is already current here, so layoutIn() avoids climbing the ancestors again for
    // every node.
    rt->layoutIn(parent);
    frame = rt->childFrame();
    UiDrawArgs args{p, rt->cachedScreenRect(), n->rotation(), std::fabs(n->lossyScale().y)};
    // A separate pass before drawing, so a control's state reaches graphics on this node and below
    // in the same frame. A slider moves its handle's anchors here, before the handle is laid out.
    for (auto& c : n->components())
      if (auto* ctl = dynamic_cast<UiControl*>(c.get()); ctl && ctl->isActiveAndEnabled()) ctl->prepareLook();
    for (auto& c : n->components())
      if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->isActiveAndEnabled()) e->draw(args);
  }
  for (size_t i = 0; i < n->childCount(); ++i) {
    Node* ch = n->child(i);
    if (!ownsCanvas(ch)) drawNode(p, ch, frame);  // a nested canvas draws in its own turn
  }
}

// ---- hit testing ----

Node* UiSystem::hitNode(Node* n, Vec2 px, const RectTransform::Frame& parent) const {
  if (!n->activeInHierarchy()) return nullptr;
  RectTransform* rt = RectTransform::of(n);
  RectTransform::Frame frame = parent;
  if (rt) {
    rt->layoutIn(parent);
    frame = rt->childFrame();
  }
  // Children draw over their parent and later ones over earlier ones, so the search runs backwards
  // and tries the node itself last. Children count even where they stick out of the parent's
  // rectangle.
  for (size_t i = n->childCount(); i-- > 0;) {
    Node* ch = n->child(i);
    if (ownsCanvas(ch)) continue;
    if (Node* hit = hitNode(ch, px, frame)) return hit;
  }
  if (!rt) return nullptr;
  bool catches = false;
  for (auto& c : n->components())
    if (auto* e = dynamic_cast<UiElement*>(c.get()); e && e->isActiveAndEnabled() && e->takesHits()) {
      catches = true;
      break;
    }
  return catches && rt->cachedContains(px) ? n : nullptr;
}

Node* UiSystem::hitTest(Vec2 px) const {
  const std::vector<Canvas*>& order = sortedCanvases();
  for (size_t i = order.size(); i-- > 0;)
    if (Node* hit = hitNode(order[i]->node(), px, RectTransform::frameOf(order[i]->node()->parent())))
      return hit;
  return nullptr;
}

UiControl* UiSystem::controlAt(Vec2 px) const {
  Node* hit = hitTest(px);
  return hit ? controlAbove(hit) : nullptr;
}

// ---- routing ----

void UiSystem::pointerDown(Vec2 px) {
  // A new press first ends one that is still open, so no control stays held.
  pointerCancel();
  UiControl* c = controlAt(px);
  if (!c || !c->interactable) return;
  pressed_ = c;
  c->press(px);
}

void UiSystem::pointerMove(Vec2 px) {
  UiControl* c = pressed_.get();
  if (!c) return;
  // The hit test runs again on each move, so `over` turns false when the pointer leaves or
  // something covers the control; the drag itself still arrives.
  c->drag(px, controlAt(px) == c);
}

void UiSystem::pointerUp(Vec2 px) {
  UiControl* c = pressed_.get();
  // Cleared before release() runs handlers, so a handler that resets the system or starts a new
  // press does not meet the old one.
  pressed_.reset();
  if (c) c->release(px, controlAt(px) == c);
}

void UiSystem::pointerCancel() {
  UiControl* c = pressed_.get();
  pressed_.reset();
  if (c) c->cancel();
}

void UiSystem::reset() {
  pointerCancel();
  synthetic_ = {};
}

void UiSystem::installInputQuery() {
  Input::current().setOverUiQuery([this](Vec2 p) { return isOverUi(p); });
}

void UiSystem::update() {
  Input& in = Input::current();
  // Set on every update, so the current Input has the query even if it was replaced.
  installInputQuery();
  if (synthetic_.stage != 0) {
    stepSimulatedPress();
    return;
  }
  if (in.touchCount() <= 0) {
    pointerCancel();  // a release we never saw
    return;
  }
  const Touch& t = in.touch(0);
  switch (t.phase) {
    case TouchPhase::Began: pointerDown(t.position); break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: pointerMove(t.position); break;
    case TouchPhase::Ended: pointerUp(t.position); break;
    case TouchPhase::Cancelled: pointerCancel(); break;
  }
}

// ---- simulated presses ----

Vec2 UiSystem::centreOf(const Node* n) {
  const RectTransform* rt = RectTransform::of(n);
  return rt ? rt->worldCenter() : (n ? n->position2() : Vec2{});
}

bool UiSystem::pressControl(Node* n) {
  if (!n || !n->activeInHierarchy()) {
    logWarn("ui press: '%s' is %s", n ? n->name().c_str() : "?", n ? "hidden" : "missing");
    return false;
  }
  UiControl* c = n->getComponent<UiControl>();
  if (!c || !c->isActiveAndEnabled()) {
    logWarn("ui press: '%s' has no live button, slider or toggle", n->name().c_str());
    return false;
  }
  // This only queues the press: true means accepted, not yet clicked. A second call before the
  // next update replaces the first.
  synthetic_ = {Ref<Node>(n), centreOf(n), 1};
  return true;
}

void UiSystem::stepSimulatedPress() {
  Node* n = synthetic_.target.get();
  if (synthetic_.stage == 1) {
    if (!n || !n->activeInHierarchy()) {
      logWarn("ui press: the control went away before the press");
      synthetic_ = {};
      return;
    }
    // Measured again because the node may have moved since it was queued.
    synthetic_.at = centreOf(n);
    UiControl* expected = n->getComponent<UiControl>();
    UiControl* under = controlAt(synthetic_.at);
    // A covered control only causes a warning. The press still goes to whatever lies on top, as a
    // finger's would.
    if (under != expected) {
      Node* top = hitTest(synthetic_.at);
      logWarn("ui press: '%s' is covered by '%s' at its centre", n->name().c_str(),
              top ? top->name().c_str() : "nothing");
    }
    pointerDown(synthetic_.at);
    // The release waits for the next update and uses the stored point, so a control that has moved
    // away by then sees a release outside it.
    synthetic_.stage = 2;
    return;
  }
  pointerUp(synthetic_.at);
  synthetic_ = {};
}

}  // namespace engine
