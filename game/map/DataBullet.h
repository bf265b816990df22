#pragma once
// Damage and speed of the aircraft and tank bullets.
namespace Dovrel::Kestrune {

struct DataBullet {
  static constexpr float a10WarthogBulletDame = 40;
  static constexpr float a10WarthogBulletSpeed = 200;
  static constexpr float tankBulletRefeclectSpeed = 650;
  static constexpr float tankBulletRefeclectDame = 60;
  static constexpr float tankMachineGunBulletDame = 40;
  static constexpr float tankMachineGunBulletSpeed = 400;
};

}  // namespace Dovrel::Kestrune
