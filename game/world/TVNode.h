#pragma once
// A television: cracked sprite per class. Its break does nothing: at 0 health it is
// marked broken but stays in place and visible, without dust or pieces.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class TVNode : public BlockBase {
 public:
  // Found by the first block of the class to start; shared by all of them.
  static inline const engine::Sprite* crackedSprite = nullptr;

 protected:
  void InitCrackSprite() override;
  const engine::Sprite* GetCrackedSprite() override { return crackedSprite; }
  void SetCrackedSprite(const engine::Sprite* s) override { crackedSprite = s; }
  void OnBrokenEvent() override {}
  void InitBrokenParts() override {}
};

}  // namespace Dovrel::Kestrune
