#pragma once
// A block's side of the vines: where the overlay hangs and whether it already has one.
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace Dovrel::Kestrune {

class ICanGrowVines {
 public:
  virtual ~ICanGrowVines() = default;
  // The vine overlay taken from the pool, or nullptr.
  virtual engine::Node* IGetVinesTransform() = 0;
  // The block has (or tried to get) a vine overlay.
  virtual bool IIsHolderVines() = 0;
  virtual void ICreateVines() = 0;
  // A burst of leaves at the block (rate-limited over all blocks).
  virtual void IVinesEffect(engine::Vec2 _pos) = 0;
};

}  // namespace Dovrel::Kestrune
