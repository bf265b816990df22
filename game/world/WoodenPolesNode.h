#pragma once
// Wooden poles: no crack (the intact sprite stays until it breaks); a blow above 7 sounds
// of wood.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class WoodenPolesNode : public BlockBase {

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override {}
  void SoundGetDamage(float _dame) override;
};

}  // namespace Dovrel::Kestrune
