#pragma once
// The three containers: cracked sprite per block (each its own colour); metal hit
// sounds above 20.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class Container : public BlockBase {
 public:
  // This block's own cracked sprite (the name of its kind), found at its start.
  const engine::Sprite* crackedSprite = nullptr;

 protected:
  const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
  void SetCrackedSprite(const engine::Sprite* s) override { crackedSprite = s; }
  void SoundGetDamage(float _dame) override;
};

}  // namespace Dovrel::Kestrune
