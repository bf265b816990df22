#pragma once
// Builds a worm's segmented body when the worm starts: SegmentsCount segments from the
// template SegmentModel, each under the one before (the first under the root), and the
// head (HeadModel) under the last; then hands the chain to the engine's TailFollow,
// which makes it follow the worm's "prey".
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"

namespace engine {
class Node;
class TailFollow;
}  // namespace engine

namespace Dovrel::Kestrune {

class CreateWormBody : public engine::Component {
 public:
  // Template settings (templates by resource path).
  std::string SegmentModel, HeadModel;
  int SegmentsCount = 2;
  engine::Vec3 SegmentSeparation{0, 1, 0};
  bool DetachForOptimization = false;
  // Editor options of the original tool, kept as data.
  bool Dynamic = false, AddTailAnimToCuttedSegment = false, DrawGizmos = false, Cuttable = false;
  std::string target;

  // Built.
  std::vector<engine::Ref<engine::Node>> neckSegments;
  engine::Ref<engine::Node> head;
  engine::Vec3 referenceOffset;
  engine::Ref<engine::TailFollow> TailWithSettings;

  // Builds the body (once); false (with "No Tail Segment Prefab") without templates.
  bool Build();

 protected:
  void onStart() override { Build(); }
};

}  // namespace Dovrel::Kestrune
