#pragma once
// Damage dealt by fire (per tick) and by vines.
namespace Dovrel::Kestrune {

struct DataNature {
  static constexpr float fireDame = 20;
  static constexpr float vinesDame = 40;
};

}  // namespace Dovrel::Kestrune
