/*
 * Writes start values into static members of many game classes and into a few fields of live
 * managers. GameManager calls ResetForNewMap during each map load, while ResetIfClockWentBack
 * covers a clock that restarted without one. Both share `lastSeen`, the game time they last saw. A
 * new class-wide clock or counter has to be added to the list here, or it carries over from one
 * map to the next.
 */
#include "game/core/GameStatics.h"

#include <limits>

#include "engine/time/Time.h"

#include "game/map/JsonBlock.h"
#include "game/skills/creatures/ADragon.h"
#include "game/skills/creatures/DragonManager.h"
#include "game/skills/creatures/WormManager.h"
#include "game/skills/disasters/GravityEffectManager.h"
#include "game/skills/disasters/IceColumn.h"
#include "game/skills/disasters/IceManager.h"
#include "game/skills/disasters/ThunderManager.h"
#include "game/skills/disasters/Volcano.h"
#include "game/skills/disasters/VolcanoManager.h"
#include "game/skills/military/A10WarthogBullet.h"
#include "game/skills/military/AH64ApacheManager.h"
#include "game/skills/military/C130HerculesManager.h"
#include "game/skills/military/C4Manager.h"
#include "game/skills/military/CruiseMissile.h"
#include "game/skills/military/DroneBombManager.h"
#include "game/skills/military/RPGManager.h"
#include "game/skills/military/RpgBullet.h"
#include "game/skills/military/Tank.h"
#include "game/skills/special/ToiletMotherShipManager.h"
#include "game/world/BlockBase.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune::GameStatics {

namespace {

constexpr float kLowest = std::numeric_limits<float>::lowest();
double lastSeen = 0;  // game time at the last reset or check

}  // namespace

void ResetForNewMap() {
  lastSeen = engine::time().nowPrecise();
  BlockBase::lastTimeCreateBreakParts = 0;
  BlockBase::lastTimeCreateVinesEffect = 0;
  BlockBase::createBreakPartsTooFastCount = 0;
  BlockBase::limitBreakPartByOneTill = 0;
  ObjectBase::delayTimeSpearWhenBurnTooFast = 0;
  ObjectBase::lastTimeSpear = 0;
  ObjectBase::burningTooFastCount = 0;
  ObjectBase::objectIndex = 0;
  JsonBlock::index = 0;

  // The start value decides how much time seems to have passed since the last use. At game time 5,
  // a stamp of 0 gives 5 elapsed, while one near the lowest float gives a huge span at any clock
  // reading.
  DragonManager::lastTimeSpawnDragon = -3.4028235e38f;
  GravityEffectManager::lastTimeCreateGravity = -3.4e38f;
  ThunderManager::lastTimeSpawnThunder = kLowest;
  AH64ApacheManager::lastTimeSpawnAH64Apache = 0;
  C130HerculesManager::lastTimeSpawnC130Hercules = kLowest;
  DroneBombManager::lastTimeSpawnDroneBomb = 0;
  ToiletMotherShipManager::lastTimeSpawnToiletMotherShip = 0;
  Tank::lastTimeReflectInAllTank = 0;

  ADragon::groundFireHits = ADragon::breathHits = 0;
  A10WarthogBullet::hits = 0;
  CruiseMissile::explosions = 0;
  RpgBullet::explosions = 0;
  Tank::cannonHits = 0;
  IceColumn::iceColumnIndex = 0;
  Volcano::volcalnoIndex = 0;

  // These clocks belong to manager instances rather than classes, so they can be reset only while
  // the manager exists.
  if (WormManager* worm = WormManager::instance.get()) worm->lastTimeClick = -3.4e38f;
  if (VolcanoManager* volcano = VolcanoManager::instance.get()) volcano->lastTimeCallVolcano = kLowest;
  if (IceManager* ice = IceManager::instance.get()) ice->lastTimeCallIce = kLowest;
  if (RPGManager* rpg = RPGManager::instance.get()) rpg->lastTimeSetGun = 0;
  if (C4Manager* c4 = C4Manager::instance.get()) {
    // GameManager stops the chain's routine just before this reset, and a stopped routine cannot
    // clear its own flag.
    c4->inExplodeChain = false;
    c4->bombActiving.clear();
    c4->setFirstBomb = true;
  }
}

// With `lastSeen` at 120 and a new engine's clock at 0.5, everything is reset; an equal or later
// time only moves `lastSeen` forward. Calls must therefore come often enough to notice the jump
// before the new clock passes the old reading.
void ResetIfClockWentBack() {
  const double now = engine::time().nowPrecise();
  if (now < lastSeen) ResetForNewMap();
  lastSeen = now;
}

}  // namespace Dovrel::Kestrune::GameStatics
