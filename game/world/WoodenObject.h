#pragma once
// The base of the wooden furniture that keeps its cracked sprite per block: keeps none
// itself, and its hits make no sound.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class WoodenObject : public BlockBase {
 protected:
  const engine::Sprite* GetCrackedSprite() override { return nullptr; }
  void SetCrackedSprite(const engine::Sprite*) override {}
  void SoundGetDamage(float) override {}
};

}  // namespace Dovrel::Kestrune
