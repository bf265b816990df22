/*
 * Gives fuel blocks their explosion: a lethal fire tick breaks the block, and OnBrokenEvent then
 * plays the sound, runs the blast and shows the effect. FuelBlast and FuelExplodeEffect are free
 * functions, so objects that are not fuel blocks can use them too. A blast can set off another
 * before it has finished, so each nesting level works on its own result buffer.
 */
#include "game/fire/FuelBlock.h"

#include <deque>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

namespace {
// One result buffer per nesting level of blasts.
std::deque<std::vector<engine::Collider*>> blastBuffers;  // growing keeps the outer levels in place
// The number of blasts in progress, which is also the index of the next free buffer. Each blast
// that raises it must lower it again on the way out.
size_t blastDepth = 0;
}  // namespace

void FuelBlast(ObjectBase* self, engine::Vec2 pos, const BlastValues& v, int32_t layers,
               const engine::Vec2* throwSelfFrom) {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  if (blastBuffers.size() <= blastDepth) blastBuffers.resize(blastDepth + 1);
  std::vector<engine::Collider*>& found = blastBuffers[blastDepth];
  ++blastDepth;
  world->overlapCircleAll(pos, v.damageRadius, layers, true, found);
  int32_t budget = v.blocksAffectedCount;
  const engine::Vec2 from = self->node()->position2();
  // Removal is deferred to the end of the frame, so the colliders stay valid while the
  // damage breaks their objects.
  bool selfPending = throwSelfFrom != nullptr;
  for (engine::Collider* c : found) {
    // A spent budget ends the loop only once `self` needs no throw or has had it; until then the
    // remaining colliders are searched for `self` alone.
    if (budget <= 0 && !selfPending) break;
    auto* other = c->node()->getComponent<ObjectBase>();
    if (other == self && selfPending) {
      self->ISetVelocity((from - *throwSelfFrom).normalized() * v.force);
      selfPending = false;
      continue;
    }
    if (!other || other == self || budget <= 0) continue;
    // The damage may break another fuel block, whose blast runs to its end inside this call.
    // `found` stays intact because that blast fills the next buffer.
    other->Damage(engine::random().range(v.dameToBlock.x, v.dameToBlock.y));
    other->IStartBurn();
    other->ISetVelocity((other->node()->position2() - from).normalized() * v.force);
    --budget;
  }
  --blastDepth;
}

void FuelExplodeEffect(engine::Vec2 pos) {
  if (!GameManager::effectIsOn() || !PoolManager::instance) return;
  PoolManager& pools = *PoolManager::instance;
  engine::Node* effect =
      PoolManager::SpawnPool(pools.GetBuildingEffectPrefabs(PrefabsBuildingEffectName::PetroDetructionEffect));
  if (!effect) return;
  if (engine::Node* holder = pools.effectHolder()) effect->setParent(holder);
  effect->setPosition(engine::Vec3(pos, 0));
  // Activated last, so the effect is already in place when it starts.
  effect->setActive(true);
}

// For a maxHealth of 100 this asks for 90 to 150 damage: a roll of 1.0 or more covers full health
// in one tick, and a lower one leaves at most a tenth for the next.
void FuelBlock::IDamageByFire(float) { BlockBase::IDamageByFire(maxHealth * engine::random().range(0.9f, 1.5f)); }

void FuelBlock::IExplodePhysics(engine::Vec2 pos, float damageRadius, float force, int32_t blocksAffectedCount,
                                engine::Vec2 dameToBlock) {
  FuelBlast(this, pos, BlastValues{damageRadius, force, blocksAffectedCount, dameToBlock}, BlastLayers());
}

void FuelBlock::IExplodeEffect(engine::Vec2, PrefabsExplodeEffectName, engine::Vec3) {
  FuelExplodeEffect(node()->position2());
}

void FuelBlock::PlayExplodeSound() {
  if (AudioManager* audio = expectInstance<AudioManager>("FuelBlock", "AudioManager"))
    audio->PlaySound(audioEnum::OilExplode, 0);
}

void FuelBlock::OnBrokenEvent() {
  PlayExplodeSound();
  const BlastValues& v = Blast();
  const engine::Vec2 pos = node()->position2();
  IExplodePhysics(pos, v.damageRadius, v.force, v.blocksAffectedCount, v.dameToBlock);
  IExplodeEffect(pos, PrefabsExplodeEffectName::randomExplode, engine::Vec3(1, 1, 1));
  BlockBase::OnBrokenEvent();
}

}  // namespace Dovrel::Kestrune
