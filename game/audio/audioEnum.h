#pragma once
// The game's sound identifiers. Every value but BombExplode1 has an entry in the
// AudioManager's catalogue; the value is the clip's number in that catalogue.
//
//   AudioManager::instance->PlaySound(audioEnum::MediumExplosion, 0);
#include <cstddef>

namespace Dovrel::Kestrune {

#define KESTRUNE_AUDIO_ENUM(X)                                                                    \
  X(ClickButton) X(Click) X(MissileFly) X(AtomBombDetruction) X(AtomBombExplode) X(RPGShoot)       \
  X(RocketArtillery) X(Tornado) X(QuakeVocalo) X(MeteorFly) X(MeteorExplode) X(Thunder)            \
  X(FireBurn) X(TeleportGate) X(GravityEffect) X(Worm) X(BombFalling) X(TankShoot) X(TankMove)     \
  X(DroneBombFly) X(AH64ApacheFly) X(GbuExplode) X(ClusterFalling) X(ClusterExplode) X(WormQuake)  \
  X(TimeBomb) X(BlackHole) X(ToiletLaser) X(ToiletShootLaser) X(IceRise) X(IceIceBroken)           \
  X(LaserSword) X(DragonBreath) X(DragonRoar) X(A10Fire) X(BombExplode1) X(MediumExplosion)        \
  X(HardExplosion) X(FireSpear) X(SteelHit1) X(SteelHit2) X(WoodFalling) X(GlassBrokenHit)         \
  X(BricksBrokenHit) X(BricksBrokenHit1) X(BricksBrokenHit2) X(OilExplode)        \
  X(VinesCreep)

enum class audioEnum : int {
#define KESTRUNE_X(name) name,
  KESTRUNE_AUDIO_ENUM(KESTRUNE_X)
#undef KESTRUNE_X
};

inline constexpr size_t kAudioEnumCount = 48;

// "MediumExplosion"; "" for a value outside the enumeration.
const char* nameOf(audioEnum v);

}  // namespace Dovrel::Kestrune
