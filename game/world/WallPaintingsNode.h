#pragma once
// Wall paintings: no crack (the intact sprite stays until it breaks); otherwise a plain block.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class WallPaintingsNode : public BlockBase {

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override {}
};

}  // namespace Dovrel::Kestrune
