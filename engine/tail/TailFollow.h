#pragma once
// A chain of nodes that follows a target like a tail or a snake's body. Every frame
// (after the frame's updates) the last node of the chain, the head, moves toward the
// target at up to `headSpeed` units/s (0: onto it at once); each other node is then
// pulled to `spacing` from the one after it, and, with `anchorFirst`, the chain is laid
// back from the first node's anchor (where it was when the chain was handed over, in its
// parent's space) so the body stays rooted while the head reaches out. With
// `faceAlong` each node turns its +y axis toward the node after it.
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
  std::vector<Ref<Node>> chain_;
  std::vector<Vec2> solved_;
  Vec2 anchorLocal_;  // of the first node, in its parent's space
};

}  // namespace engine
