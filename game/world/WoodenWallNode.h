#pragma once
// A wooden wall: no crack (the intact sprite stays until it breaks); a blow above 7 sounds
// of wood.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class WoodenWallNode : public BlockBase {

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override {}
  void SoundGetDamage(float _dame) override;
};

}  // namespace Dovrel::Kestrune
