#pragma once
// The screen-space UI: draws every live Canvas after the world and routes the first
// touch to the widget under it.
//
// Routing: a press goes to the topmost element that takes pointer hits (reverse draw
// order: last sibling first, higher canvas sortOrder first; inactive nodes and
// disabled elements never hit), then up its ancestors to the first control. A panel
// or image with no control above it swallows the press. The pressed control gets the
// drags and the release; a button clicks only when the release is over itself.
// Handlers run inside update(), i.e. in the per-frame update phase.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Node;
class UiControl;

class UiSystem {
 public:
  static UiSystem& current();

  // Window size in pixels; draw() also takes it from the painter. Default 1820 x 1080.
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 px);

  // Per frame (update phase): routes Input's first touch and installs Input's
  // "pointer over UI" query.
  void update();
  // Installs the query alone (at start-up, so the first frame's input can use it).
  void installInputQuery();
  // After the world.
  void draw(Painter& p);

  // Pointer routing; update() feeds the first touch through these, and tools may too.
  void pointerDown(Vec2 px);
  void pointerMove(Vec2 px);
  void pointerUp(Vec2 px);
  void pointerCancel();

  // Topmost node at `px` with a live element that takes pointer hits.
  Node* hitTest(Vec2 px) const;
  // Any visible element that takes pointer hits (panels and images too) at `px`.
  bool isOverUi(Vec2 px) const { return hitTest(px) != nullptr; }
  // The control a press at `px` would go to (possibly not interactable).
  UiControl* controlAt(Vec2 px) const;
  UiControl* pressedControl() const { return pressed_.get(); }

  // For the scenario runner: a press at the centre of the node's control in the next
  // update() and its release in the one after, routed like a touch. False (with a
  // log line) when the node is missing, hidden or has no control.
  bool pressControl(Node* n);
  bool pressPending() const { return synthetic_.stage != 0; }
  // Centre of a UI node's rectangle in screen pixels.
  static Vec2 centreOf(const Node* n);

  // Drops the press in progress and any pending simulated press.
  void reset();

  // Canvas bookkeeping (Canvas::onEnable / onDisable).
  void addCanvas(Canvas* c);
  void removeCanvas(Canvas* c);

 private:
  const std::vector<Canvas*>& sortedCanvases() const;
  // Tree walks lay out each node once, inside its parent's frame.
  void drawNode(Painter& p, Node* n, const RectTransform::Frame& parent);
  Node* hitNode(Node* n, Vec2 px, const RectTransform::Frame& parent) const;
  void stepSimulatedPress();

  Vec2 screenSize_{1820, 1080};
  std::vector<Ref<Canvas>> canvases_;
  mutable std::vector<Canvas*> sorted_;
  std::vector<Canvas*> drawList_;
  Ref<UiControl> pressed_;
  struct SimulatedPress {
    Ref<Node> target;
    Vec2 at;
    int stage = 0;  // 1: press next update, 2: release next update
  } synthetic_;
};

}  // namespace engine
