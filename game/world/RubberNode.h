#pragma once
// A block that never shows a crack (bottles, vases, pots, boxes...): no cracked sprite,
// no crack event; it breaks like any block.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class RubberNode : public BlockBase {

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override {}
};

}  // namespace Dovrel::Kestrune
