#pragma once
// A block that never shows a crack (cables, strings, small things): no cracked
// sprite, no crack event; it breaks like any block (the catalogue gives it no pieces).
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class NotCrackAndBrockenNoPartsNode : public BlockBase {

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override {}
};

}  // namespace Dovrel::Kestrune
