#pragma once
// Explosion effect templates of the pool catalogue: "Effects/<name>", except
// `randomExplode`, which has no template (callers ask for one of the nine at random).
#include <cstddef>

namespace Dovrel::Kestrune {

#define KESTRUNE_PREFABS_EXPLODE(X)                                                              \
  X(randomExplode) X(RandomExplode1) X(RandomExplode2) X(RandomExplode3) X(RandomExplode4)        \
  X(RandomExplode5) X(RandomExplode6) X(RandomExplode7) X(RandomExplode8) X(RandomExplode9)       \
  X(LavaBlockEffect) X(ClusterBombEffect) X(PetroDetructionEffect) X(AtomBombEffect)              \
  X(TankHitEffect) X(TankReflectEffect) X(ToiletLaserBurning) X(ToiletLaserExplode)               \
  X(K300PHitEffect) X(IceSpark) X(MeteoParentExplodeEffect) X(HumanBloodEffect)

enum class PrefabsExplodeEffectName : int {
#define KESTRUNE_X(name) name,
  KESTRUNE_PREFABS_EXPLODE(KESTRUNE_X)
#undef KESTRUNE_X
};

inline constexpr size_t kPrefabsExplodeEffectNameCount = 22;

const char* nameOf(PrefabsExplodeEffectName v);

}  // namespace Dovrel::Kestrune
