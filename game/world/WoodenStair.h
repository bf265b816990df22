#pragma once
// The three wooden stairs: the first stair to start fixes the cracked sprite of all
// stairs (its own kind's); otherwise a plain block.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class WoodenStair : public BlockBase {
 public:
  // Found by the first block of the class to start; shared by all of them.
  static inline const engine::Sprite* crackedSprite = nullptr;

 protected:
  void InitCrackSprite() override;
  const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
  void SetCrackedSprite(const engine::Sprite* s) override { crackedSprite = s; }
};

}  // namespace Dovrel::Kestrune
