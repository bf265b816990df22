/*
 * Drives the weapon with one routine, RenovationProcessAuto, which switches the "pull" and "smash"
 * children on and off in turn. RenovationProcess places the node and starts it; meanwhile onUpdate
 * keeps refreshing belowGroundPos, which the bolt, the crater and the dirt all use. StopProcess
 * returns everything to rest and serves both a restart and onDisable, so it has to work in
 * whatever state the run is in. The layer mask and the list of found colliders are shared by all
 * weapons.
 */
#include "game/skills/disasters/GravityEffect.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Effector.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/explosives/BombBase.h"
#include "game/world/BlockBase.h"
#include "game/world/DigInGround.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

template <class T>
T* componentOf(Node* root, const char* child) {
  Node* n = HelperFuction::FindFirstChildWithName(root, child);
  return n ? n->getComponent<T>() : nullptr;
}

}  // namespace

void GravityEffect::onCreate() {
  pull = HelperFuction::FindFirstChildWithName(node(), "pull");
  smash = HelperFuction::FindFirstChildWithName(node(), "smash");
  laserEffect = componentOf<engine::LineRenderer>(node(), "LaserEffect");
  sourceEffect = componentOf<engine::ParticleSystem>(node(), "sourceEffect");
  powerEffect = componentOf<engine::ParticleSystem>(node(), "powerEffect");
  // -1 doubles as the mark for "not looked up yet": the first weapon fills the mask in and later
  // ones reuse it.
  if (pullableLayer == -1) pullableLayer = TagAndLayerHolder::GetPullableGravityWeaponLayers();
  if (Node* p = pull.get())
    if (auto* e = p->getComponent<engine::Effector>()) {
      e->setUseColliderMask(true);
      e->setColliderMask(pullableLayer);
    }
  if (Node* s = smash.get())
    if (auto* e = s->getComponent<engine::Effector>()) {
      e->setUseColliderMask(true);
      e->setColliderMask(TagAndLayerHolder::GetSmashableGravityWeaponLayers());
    }
  // A missing child is only logged. SetOn and the other users test for null, so the weapon still
  // runs with what it has.
  if (!pull || !smash) engine::logError("GravityEffect: \"%s\" needs children \"pull\" and \"smash\"", node()->name().c_str());
  SetOn(pull.get(), false);
  SetOn(smash.get(), false);
  if (laserEffect) laserEffect->visible = false;
}

void GravityEffect::SetOn(Node* n, bool on) {
  if (n) n->setActive(on);
}

// The node must be placed before the routine starts, because the beam is laid out from its
// position. The cycle count begins again with each run, while craters keeps adding up over the
// runs of a pooled weapon.
void GravityEffect::RenovationProcess(Vec2 pos) {
  if (inRenovationProcess) StopProcess();
  node()->setPosition(Vec3(pos, 0));
  cycles = 0;
  run_ = startRoutine(RenovationProcessAuto());
}

void GravityEffect::onUpdate() {
  // The counter moves only during a run, as the first test cuts the second short: rays go out at
  // counts 5, 10, 15 and so on.
  if (!inRenovationProcess || ++updateIndex % GROUND_EVERY != 0) return;
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  const int32_t ground = engine::Layers::mask({TagAndLayerHolder::groundLayerMask.c_str()});
  // A ray that misses leaves the last ground point found in place.
  if (auto hit = world->raycast(node()->position2(), {0, -1}, GROUND_RAY, ground, false)) belowGroundPos = hit.point;
}

engine::Routine GravityEffect::RenovationProcessAuto() {
  const Vec2 at = node()->position2();
  Vec2 top{at.x, at.y + 80};
  if (CameraManager* cam = CameraManager::instance.get()) top.y = cam->GetTopPosButOriginalSize().y;
  if (laserEffect) {
    laserEffect->visible = true;
    laserEffect->setPositionCount(2);
    laserEffect->setPosition(0, top);
    laserEffect->setPosition(1, at - Vec2{0, BEAM_BELOW});
  }
  if (GameManager::effectIsOn() && sourceEffect) {
    sourceEffect->node()->setPosition(Vec3(top, 0));
    sourceEffect->play();
  }
  inRenovationProcess = true;
  int loopsLeft = LOOPS - 1;
  while (true) {
    ++cycles;
    // The previous bolt left this effect at the ground, so each cycle lifts it back to the top.
    if (powerEffect) powerEffect->node()->setPosition(Vec3(top, 0));
    // Joints are broken before the pull is switched on, so that the loosened blocks are free to
    // rise with it.
    RemoveLinkOfBuildingInPullArea();
    SetOn(pull.get(), true);
    PlayBombSound(audioEnum::GravityEffect);
    co_await engine::wait(PULL_TIME);

    if (powerEffect) {
      powerEffect->play();
      // The callback holds a Ref rather than a bare pointer, so it can notice that the weapon is
      // gone by the time the bolt lands.
      engine::Ref<GravityEffect> self(this);
      // The bolt falls for 0.65 s, just as long as the smash delay and smash time together (0.5 +
      // 0.15), so it lands about when the smash ends. The height it aims for is fixed here, but
      // the crater uses belowGroundPos as it is at landing.
      powerTween_ = engine::tweenMoveY(*powerEffect->node(), belowGroundPos.y, BOLT_TIME)
                        .setEase(engine::Ease::InSine)
                        .onComplete([self] {
                          GravityEffect* g = self.get();
                          if (!g) return;
                          PlayBombSound(audioEnum::MediumExplosion);
                          if (g->powerEffect) g->powerEffect->stop();
                          if (DigInGround::instance)
                            DigInGround::instance->DigAHole(g->belowGroundPos + Vec2{0, 3}, engine::random().range(8.0f, 10.0f));
                          ++g->craters;
                        });
    }
    co_await engine::wait(SMASH_DELAY);

    SetOn(pull.get(), false);
    SetOn(smash.get(), true);
    co_await engine::wait(SMASH_TIME);

    if (CameraManager::instance) CameraManager::instance->ShakeHard();
    SetOn(smash.get(), false);
    if (GameManager::effectIsOn()) SpawnDirt();
    co_await engine::wait(REST_TIME);
    if (loopsLeft < 0) break;
    --loopsLeft;
  }
  // The handle is cleared first because disabling the node calls StopProcess, which would
  // otherwise stop the very routine that is running here.
  run_.clear();
  PoolManager::Despawn(node(), true);
}

void GravityEffect::SpawnDirt() {
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  const engine::Template* t = pools->GetBuildingEffectPrefabs(PrefabsBuildingEffectName::DirtFromBuildingBreak3);
  for (int i = 0; i < 4; ++i) {
    Node* dirt = PoolManager::SpawnPool(t);
    if (!dirt) return;
    dirt->setParent(pools->effectHolder());
    dirt->setPosition(Vec3(belowGroundPos + Vec2{engine::random().range(-2.0f, 2.0f), engine::random().range(-2.0f, 2.0f)}, 0));
    dirt->setActive(true);
  }
}

// The upper bound of the whole-number range is excluded, so a block has a chance of 5 in 6 to
// leave no parts when it breaks, 3 in 12 to lose its own joint and 2 in 12 to lose the joints
// attached to it. Every block found also gets a spin of 56 to 70 either way. With the default size
// of 10 by 60 the box reaches 5 units to each side of "pull" and 30 up and down.
void GravityEffect::RemoveLinkOfBuildingInPullArea() {
  auto* world = engine::PhysicsWorld::currentOrNull();
  Node* area = pull.get();
  if (!world || !area) return;
  const Vec2 c = area->position2();
  world->overlapBoxAll(c - size * 0.5f, c + size * 0.5f, pullableLayer, true, found_);
  for (engine::Collider* hit : found_) {
    auto* block = hit->node()->getComponent<BlockBase>();
    if (!block) continue;
    if (engine::random().range(0, 6) <= 4) block->dontCreatePartWhenBreak = true;
    if (engine::random().range(0, 12) <= 2) block->BreakThisFixedJoint();
    if (engine::random().range(0, 12) < 2) block->BreakFixedJointAttachToThis();
    const float spin = 70 * engine::random().range(0.8f, 1.0f);
    block->ISetAngularForce(engine::random().range(0, 2) == 0 ? spin : -spin);
  }
}

// Can be called at any time, even twice or when nothing runs: each step tolerates a missing part
// or an ended routine. Clearing inRenovationProcess also halts the ground search in onUpdate.
void GravityEffect::StopProcess() {
  SetOn(pull.get(), false);
  SetOn(smash.get(), false);
  if (laserEffect) laserEffect->visible = false;
  if (sourceEffect) sourceEffect->stop();
  if (powerEffect) powerEffect->stop();
  if (powerTween_.isActive()) powerTween_.kill();
  inRenovationProcess = false;
  if (run_.valid()) stopRoutine(run_);
  run_.clear();
}

KESTRUNE_COMPONENT(GravityEffect, "GravityEffect", f.add<engine::Vec2>("size", &GravityEffect::size));

}  // namespace Dovrel::Kestrune
