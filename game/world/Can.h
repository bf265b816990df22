#pragma once
// A can: each block looks up the cracked sprite of its own kind.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class Can : public BlockBase {
 public:
  // This block's own cracked sprite (the name of its kind), found at its start.
  const engine::Sprite* crackedSprite = nullptr;

 protected:
  const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
  void SetCrackedSprite(const engine::Sprite* s) override { crackedSprite = s; }
};

}  // namespace Dovrel::Kestrune
