#pragma once
// Steel that never breaks: damage and contacts only sound (metal, above 20), fire does
// nothing. It leaves the map only when something removes it; its joints still break.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class SteelNode : public BlockBase {
 public:

  bool IsCantBrokenSteel() override { return true; }
  void Damage(float _dame) override { SoundGetDamage(_dame); }
  void IDamageByFire(float) override {}

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override {}
  void SoundGetDamage(float _dame) override;
};

}  // namespace Dovrel::Kestrune
