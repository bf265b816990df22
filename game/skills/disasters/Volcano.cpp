/*
 * Plays one volcano cycle as a single routine. CallAEruptionsAuto raises the cone with a physics
 * tween, applies EruptionsDame once, calls ThrowLavaBlock in a timed loop and then sinks the cone,
 * whose completion callback returns the node to the pool. onCreate looks up the template's
 * children once, and the later steps test those references before use. phase_ and lavaThrown_ only
 * report progress; no step here depends on them.
 */
#include "game/skills/disasters/Volcano.h"

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/world/BlockBase.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

engine::ParticleSystem* Particles(Node* root, const char* name) {
  Node* n = HelperFuction::FindFirstChildWithName(root, name);
  return n ? n->getComponent<engine::ParticleSystem>() : nullptr;
}

void Play(audioEnum clip) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(clip, 0);
}

}  // namespace

void Volcano::onCreate() {
  // The mask is static and -1 means not yet looked up, so the first volcano created fills it for
  // the others.
  if (startEruptionsDameLayer == -1) startEruptionsDameLayer = TagAndLayerHolder::GetBombCanApplyForceLayers();
  axis = HelperFuction::FindFirstChildWithName(node(), "axis");
  rb2 = axis ? axis->getComponent<engine::Body>() : nullptr;
  spawnPosLavaBlock = HelperFuction::FindFirstChildWithName(node(), "spawnPos");
  EruptionsEffect = Particles(node(), "EruptionsEffect");
  spawnEffect = Particles(node(), "spawnEffect");
  LavaBoiling = Particles(node(), "LavaBoiling");
  // The order is given once per created volcano, not per use: with the counter at 0 the first gets
  // 100 and the next 101, which keeps overlapping cones from tying.
  if (Node* sprite = HelperFuction::FindFirstChildWithName(node(), "mainSprite"))
    if (auto* r = sprite->getComponent<engine::SpriteRenderer>()) r->setOrderInLayer(volcalnoIndex + 100);
  ++volcalnoIndex;
}

// The cone's tweens are registered on the body, so they are killed through rb2 and not through
// axis. One left running would go on moving the cone of a pooled volcano.
void Volcano::onDisable() {
  if (rb2) engine::killTweensOf(rb2.get());
  phase_ = "idle";
}

void Volcano::CallAEruptions() { eruptionHandle_ = startRoutine(CallAEruptionsAuto()); }

engine::Routine Volcano::CallAEruptionsAuto() {
  engine::Random& rnd = engine::random();
  CameraManager* camera = CameraManager::instance.get();
  if (camera) camera->ShakeByEarthquake(eruptionsTime - 2.5f);
  lavaThrown_ = 0;
  phase_ = "rising";
  engine::Body* body = rb2.get();
  if (body) {
    engine::killTweensOf(body);
    // A reused cone still stands where the last cycle left it. The node is reset first and the
    // body is then set to the node's world position, so both start from the same place.
    axis->setLocalPosition(Vec2{0, CONE_START_Y});
    body->setPosition(axis->position2());
    // The top is a world height, not an offset: with the root at 0 the cone climbs from -40 to
    // between -1 and 6, which is 39 to 46 units.
    const Vec2 top{axis->position2().x, rnd.range(-1.0f, 6.0f)};
    engine::Ref<engine::Body> ref(body);
    // The tween passes its steps to movePosition instead of moving the node, so the cone travels
    // as a physics body and can push what stands on it.
    engine::TweenRef rise = engine::tweenPhysicsMove(
        *axis, top, RISE_SECONDS, [ref](Vec2 p) { if (ref) ref->movePosition(p); }, body);
    rise.setEase(engine::Ease::InOutSine);
    co_await engine::until([rise] { return !rise.isActive(); });
  }

  co_await engine::wait(1.5f);
  phase_ = "erupting";
  // Looked up again after the waits, because the camera manager may have changed or gone while the
  // routine was suspended.
  camera = CameraManager::instance.get();
  if (camera) camera->ShakeByAtomBomb();
  if (EruptionsEffect) EruptionsEffect->play();
  // Counted from the start of the effect, the blast falls at 0.01 s, its sound at 0.16 s and the
  // first lava block at 3.01 s.
  co_await engine::wait(0.01f);
  if (LavaBoiling) LavaBoiling->play();
  EruptionsDame();
  co_await engine::wait(0.15f);
  Play(audioEnum::AtomBombExplode);
  co_await engine::wait(2.85f);

  phase_ = "lava";
  // The loop counts down by the nominal 0.4 s, not by the random wait, so the number of blocks is
  // fixed: after 17 rounds 0.2 remains, which allows an 18th. The real waits of 0.32 to 0.48 s
  // change only the total time.
  for (float remaining = eruptionsTime; remaining > 0; remaining -= lavaBlockCountDown) {
    Node* lava = ThrowLavaBlock();
    Play(audioEnum::MeteorFly);
    if (lava && spawnEffect) {
      spawnEffect->node()->setPosition(lava->position());
      spawnEffect->play();
    }
    co_await engine::wait(lavaBlockCountDown * rnd.range(0.8f, 1.2f));
  }

  phase_ = "sinking";
  // body was read before the waits; rb2 shows whether it still exists before the raw pointer is
  // used again.
  if (body && rb2) {
    engine::Ref<engine::Body> ref(body);
    engine::Ref<Node> self(node());
    // With the root at 0 the cone sinks to -44, 4 units below the height it started from.
    const Vec2 bottom{axis->position2().x, node()->position2().y - CONE_TRAVEL};
    engine::tweenPhysicsMove(
        *axis, bottom, SINK_SECONDS, [ref](Vec2 p) { if (ref) ref->movePosition(p); }, body)
        .setDelay(SINK_DELAY)
        .setEase(engine::Ease::InOutSine)
        .onComplete([self] {
          if (self) PoolManager::Despawn(self.get(), true);
        });
  }
  // These 3 s match SINK_DELAY, so the second shake begins as the cone starts to move. Change the
  // two together.
  co_await engine::wait(3);
  camera = CameraManager::instance.get();
  if (camera) camera->ShakeByEarthquake(4);
}

void Volcano::EruptionsDame() {
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world || !spawnPosLavaBlock) return;
  const Vec2 crater = spawnPosLavaBlock->position2();
  // The circle is centred 5 units above the crater with radius 10, so it reaches from 5 below the
  // crater to 15 above it.
  world->overlapCircleAll(crater + Vec2{0, BLAST_ABOVE_CRATER}, BLAST_RADIUS, startEruptionsDameLayer, true, hits_);
  engine::Random& rnd = engine::random();
  for (engine::Collider* c : hits_) {
    auto* block = c->node()->getComponent<BlockBase>();
    if (!block) continue;  // people and cars are left to the lava and the fire
    // The upper bound is excluded and the rolls are independent: two blocks in three lose their
    // joints, half take damage and three in four are thrown. Fire is not rolled for.
    if (rnd.range(0, 3) != 0) block->BreakFixedJointAttachToThis();
    if (rnd.range(0, 2) == 0) block->Damage(BLAST_DAMAGE);
    // The offset is not normalized, so the push grows with distance: a block 10 units from the
    // crater gets twice that of one at 5.
    if (rnd.range(0, 4) != 0) block->IAddVelocityForce((block->node()->position2() - crater) * BLAST_FORCE);
    block->IStartBurn();
  }
}

Node* Volcano::ThrowLavaBlock() {
  PoolManager* pools = PoolManager::instance.get();
  if (!pools || !spawnPosLavaBlock) return nullptr;
  Node* lava = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::LavaBlock));
  if (!lava) return nullptr;
  engine::Random& rnd = engine::random();
  const Vec2 crater = spawnPosLavaBlock->position2();
  lava->setPosition(Vec3(crater.x + rnd.range(-3.0f, 3.0f), crater.y + rnd.range(-3.0f, 3.0f), 0));
  lava->setRotation(static_cast<float>(rnd.range(0, 360)));
  lava->setParent(pools->skillObjHolder());
  lava->setActive(true);
  const float scale = rnd.range(0.8f, 1.1f);
  lava->setLocalScale(Vec3(scale, scale, scale));
  if (auto* body = lava->getComponent<engine::Body>()) {
    const float s = rnd.range(-spreadVolum, spreadVolum);
    const float u = rnd.range(0.7f, 1.3f);
    // With the defaults the sideways speed lies between -22.5 and 22.5 and the upward speed
    // between 31.5 and 58.5, so a block starts upwards.
    body->setVelocity({s * eruptionsForce, u * eruptionsForce});
    body->setAngularVelocity(angularForce * rnd.range(-1.0f, 1.0f));
  }
  ++lavaThrown_;
  return lava;
}

KESTRUNE_COMPONENT(Volcano, "Volcano", f.add("spreadVolum", &Volcano::spreadVolum);
                   f.add("eruptionsForce", &Volcano::eruptionsForce); f.add("angularForce", &Volcano::angularForce));

}  // namespace Dovrel::Kestrune
