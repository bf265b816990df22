#pragma once
// A brick block: cracked sprite per class; the bricks sound when it cracks and when it breaks.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class BrickBlockNode : public BlockBase {
 public:
  // Found by the first block of the class to start; shared by all of them.
  static inline const engine::Sprite* crackedSprite = nullptr;

 protected:
  void InitCrackSprite() override;
  const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
  void SetCrackedSprite(const engine::Sprite* s) override { crackedSprite = s; }
  void OnCrackedEvent() override;
  void OnBrokenEvent() override;
};

}  // namespace Dovrel::Kestrune
