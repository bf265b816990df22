#pragma once
// A plain record of a block kind and its joint members, mirroring a map record.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/map/NodeID.h"

namespace Dovrel::Kestrune {

class VirtualBlock : public engine::Component {
 public:
  NodeID ID = NodeID::None;
  std::string connectedRbName;
  engine::Vec2 connectedAnchor;

  void SetID(NodeID id) { ID = id; }
  NodeID GetID() const { return ID; }
};

}  // namespace Dovrel::Kestrune
