/*
 * Holds skill names and their folders side by side in one X-macro list. The enum here takes the
 * name, and PrefabNames.cpp expands the list twice more, into a name table and a folder table with
 * the same indices. PoolManager joins the two strings into the template path.
 */
#pragma once
// Skill actor templates of the pool catalogue. Each loads "<folder>/<name>".
#include <cstddef>

namespace Dovrel::Kestrune {

// X(name, folder), in value order 0 ... 46.
#define KESTRUNE_PREFABS_SKILL(X)                                                                      \
  X(ClusterBomb, "Object") X(ClusterMiniBombs, "Object") X(AtomBomb, "Object") X(TimeBomb, "Object")    \
  X(RpgGun, "Object") X(RpgBullet, "Object") X(CruiseMissile, "Object") X(ArtilleryTruck, "Object")     \
  X(ArtilleryRocket, "Object") X(GBU_57Bomb, "Object") X(Tornado, "Object") X(Volcano, "Object")        \
  X(LavaBlock, "Object") X(LavaBlockHitEffect, "Effects") X(ThunderEffect, "Effects")                   \
  X(ThunderExplodeYellow, "Effects") X(ThunderExplodeBlue, "Effects") X(IceColumn, "Object")            \
  X(Dragon, "Object") X(Worm, "Object") X(ToiletMotherShip, "Object") X(BlackHole, "Object")             \
  X(BlackHoleSuck, "Effects") X(TeleportGate, "Object") X(MeteoriteBlock, "Object")                     \
  X(MeteoriteBlockChildren, "Object") X(GravityWeapon, "Object") X(Vines, "Object")                     \
  X(NutOfVines, "Object") X(LaserSwordSlash, "Object") X(LaserSwordSpark, "Effects")                    \
  X(BlackHoleExplodeEffect, "Effects") X(MeteoriteBlockExplodeEffect, "Effects")                        \
  X(MeteoriteBlockChildrenExplodeEffect, "Effects") X(a10Warthog, "Object") X(a10WarthogBullet, "Object") \
  X(C130Hercules, "Object") X(C130HerculesBomb, "Object") X(DroneBomb, "Object") X(Tank, "Object")      \
  X(TankBulletRefeclect, "Object") X(tankMachineGunBullet, "Object") X(AH64Apache, "Object")            \
  X(AH64ApacheMissile, "Object") X(K300PBastionTruck, "Object") X(K300PBastionMissile, "Object")        \
  X(K300PBastionLid, "Object")

// The folder argument is dropped here. TimeBomb is value 3 and loads "Object/TimeBomb";
// LavaBlockHitEffect is 13 and loads "Effects/LavaBlockHitEffect".
enum class PrefabsSkillName : int {
#define KESTRUNE_X(name, folder) name,
  KESTRUNE_PREFABS_SKILL(KESTRUNE_X)
#undef KESTRUNE_X
};

// Change it together with the list, or the static_assert in PrefabNames.cpp stops the build.
inline constexpr size_t kPrefabsSkillNameCount = 47;

// The value's own name ("TimeBomb"), and its template folder ("Object").
const char* nameOf(PrefabsSkillName v);
// Unlike the building pieces, the folder comes from the entry itself, so reordering the list does
// not change a path.
const char* folderOf(PrefabsSkillName v);

}  // namespace Dovrel::Kestrune
