#pragma once
// A wooden door: cracked sprite per class; a blow above 3 (not fire) sounds of wood.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class WoodenDoor : public BlockBase {
 public:
  // Found by the first block of the class to start; shared by all of them.
  static inline const engine::Sprite* crackedSprite = nullptr;

  void Damage(float _dame) override;

 protected:
  void InitCrackSprite() override;
  const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
  void SetCrackedSprite(const engine::Sprite* s) override { crackedSprite = s; }
};

}  // namespace Dovrel::Kestrune
