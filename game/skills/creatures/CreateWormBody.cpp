/*
 * Builds the worm as one nested chain, root to segments to head, and passes that chain with its
 * target to TailFollow. Build does all the work in one go, and a filled head marks it as done.
 */
#include "game/skills/creatures/CreateWormBody.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/tail/TailFollow.h"
#include "game/core/HelperFuction.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

bool CreateWormBody::Build() {
  if (head) return true;
  // Both templates are checked before anything is created, so a failure leaves no partial body and
  // a later call can try again.
  const engine::Template* segment = SegmentModel.empty() ? nullptr : engine::Template::load(SegmentModel);
  const engine::Template* headModel = HeadModel.empty() ? nullptr : engine::Template::load(HeadModel);
  if (!segment || !headModel) {
    engine::logError("No Tail Segment Prefab");
    return false;
  }
  // Sprites have no depth extent: the separation is used as given.
  referenceOffset = SegmentSeparation;
  Node* root = node();
  // At least two segments are made, even for a zero or negative setting.
  const int count = std::max(2, SegmentsCount);
  std::vector<Node*> chain;
  Node* parent = root;
  for (int i = 0; i < count; ++i) {
    // Offsets are counted from the root, not from the previous segment: with a separation of (0,
    // 1, 0) the segments stand at 0.1, 1.1, 2.1 and so on along the root's own y axis.
    const float k = static_cast<float>(i) + 0.1f;
    const Vec2 at = root->transformPoint(Vec2{referenceOffset.x * k, referenceOffset.y * k});
    Node* s = engine::instantiate(segment, at, root->rotation(), parent);
    if (!s) break;
    s->setLocalScale(root->localScale());
    // A world position, so the offsets of the nested parents do not add up; it also supplies the z
    // that the 2D point lacks.
    s->setPosition(engine::Vec3(at, root->position().z + referenceOffset.z * k));
    // The sorting order rises with the index, from the root towards the head.
    if (Node* sprite = HelperFuction::FindFirstChildWithName(s, "mainSprite"))
      if (auto* r = sprite->getComponent<engine::SpriteRenderer>()) r->setOrderInLayer(i);
    neckSegments.emplace_back(s);
    chain.push_back(s);
    parent = s;
  }
  // The parent is now the last segment made, or the root if none was, and the zero offset puts the
  // head exactly on it.
  head = engine::instantiate(headModel, parent);
  if (Node* h = head.get()) {
    h->setLocalPosition(engine::Vec3(0, 0, 0));
    h->setLocalRotation(0);
    chain.push_back(h);
  }
  TailWithSettings = root->getComponent<engine::TailFollow>();
  if (!TailWithSettings) TailWithSettings = root->addComponent<engine::TailFollow>();
  engine::TailFollow* tail = TailWithSettings.get();
  // The order of the chain matters: it runs from the first segment to the head. Chain and target
  // are set before the component is enabled, so it starts with both in place.
  tail->setChain(chain);
  // An empty name leaves the follower's present target as it is.
  if (!target.empty()) tail->target = HelperFuction::FindFirstChildWithName(root, target);
  tail->setEnabled(true);
  return true;
}

KESTRUNE_COMPONENT(CreateWormBody, "CreateWormBody", f.add("SegmentModel", &CreateWormBody::SegmentModel);
                   f.add("HeadModel", &CreateWormBody::HeadModel); f.add("SegmentsCount", &CreateWormBody::SegmentsCount);
                   f.add("SegmentSeparation", &CreateWormBody::SegmentSeparation);
                   f.add("DetachForOptimization", &CreateWormBody::DetachForOptimization);
                   f.add("Dynamic", &CreateWormBody::Dynamic);
                   f.add("AddTailAnimToCuttedSegment", &CreateWormBody::AddTailAnimToCuttedSegment);
                   f.add("DrawGizmos", &CreateWormBody::DrawGizmos); f.add("Cuttable", &CreateWormBody::Cuttable);
                   f.add("target", &CreateWormBody::target));

}  // namespace Dovrel::Kestrune
