#pragma once
// Steel that may break: on creation a draw decides, with the chance
// `ratioCanDetruction` percent, whether this block can be destroyed at all. One that can
// takes damage like any block; one that cannot ignores every blow (not even a sound).
// Fire never hurts it. Metal hit sounds above 20.
//
// Template field: "ratioCanDetruction" int percent, default 0.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class SteelCanBrockenNode : public BlockBase {
 public:
  int ratioCanDetruction = 0;
  bool canDetruction = false;  // drawn on creation

  void Damage(float _dame) override;
  void IDamageByFire(float) override {}

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override {}
  void SoundGetDamage(float _dame) override;
  void onCreate() override;
};

}  // namespace Dovrel::Kestrune
