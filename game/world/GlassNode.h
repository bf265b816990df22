#pragma once
// Glass: no cracked sprite (a crack changes nothing visible); with `brokenSound` the
// glass sound plays once at the crack and once at the break.
//
// Template field: "brokenSound" bool, default false.
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

class GlassNode : public BlockBase {
 public:
  bool brokenSound = false;

 protected:
  void InitCrackSprite() override {}
  void OnCrackedEvent() override;
  void OnBrokenEvent() override;
};

}  // namespace Dovrel::Kestrune
