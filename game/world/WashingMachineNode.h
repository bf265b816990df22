#pragma once
// A washing machine: no crack (the intact sprite stays until it breaks); otherwise a plain block.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class WashingMachineNode : public BlockBase {

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override {}
};

}  // namespace Dovrel::Kestrune
