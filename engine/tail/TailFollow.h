#pragma once
// A chain of nodes that follows a target like a tail or a snake's body. Every frame
// (after the frame's updates) the last node of the chain, the head, moves toward the
// target at up to `headSpeed` units/s (0: onto it at once), then the other nodes are
// laid back from the head exactly `spacing` apart, so the body never gaps or stretches:
//   - free (`anchorFirst` off): each node is dragged after the one ahead of it, along
//     the path the head took;
//   - anchored (`anchorFirst`): the body comes out of the first node's anchor (where it
//     was when the chain was handed over, in its parent's space) along the parent's +y
//     and bends over to the head; what is not needed above the anchor lies straight
//     along the axis behind it (a worm's body still in the ground). The head reaches
//     no further than the chain is long.
// With `faceAlong` each node turns its +y axis toward the node after it.
//
// The nodes may be parented to one another: world poses are solved first and written
// from the first node to the last.
//
//   auto* tail = root->addComponent<engine::TailFollow>();
//   tail->setChain(segments);      // first ... last (the head)
//   tail->target = preyNode;
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;

class TailFollow : public Component {
 public:
  float spacing = 1;
  float headSpeed = 0;
  bool anchorFirst = true;
  bool faceAlong = true;
  Ref<Node> target;

  // Takes the chain (first to last) and the first node's anchor.
  void setChain(const std::vector<Node*>& chain);
  size_t chainLength() const { return chain_.size(); }
  Node* link(size_t i) const { return i < chain_.size() ? chain_[i].get() : nullptr; }

 protected:
  void onLateUpdate() override;

 private:
  // The anchored body's path from the head back to the anchor and on along the axis.
  void BuildAnchoredPath(Vec2 anchor, Vec2 axis);
  // Places the links behind the head along path_, each `spacing` from the one ahead.
  void LayAlongPath();

  std::vector<Ref<Node>> chain_;
  std::vector<Vec2> solved_;
  std::vector<Vec2> path_;
  Vec2 anchorLocal_;  // of the first node, in its parent's space
};

}  // namespace engine
