#pragma once
// The seven wooden cabinets: cracked sprite per block (each its own kind's); a blow
// above 3 sounds of wood.
#include "game/world/WoodenObject.h"

namespace Dovrel::Kestrune {

class WoodenCabinet : public WoodenObject {
 public:
  // This block's own cracked sprite (the name of its kind), found at its start.
  const engine::Sprite* crackedSprite = nullptr;

 protected:
  const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
  void SetCrackedSprite(const engine::Sprite* s) override { crackedSprite = s; }
  void SoundGetDamage(float _dame) override;
};

}  // namespace Dovrel::Kestrune
