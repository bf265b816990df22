/*
 * Drives a pooled tornado along the ground through a chain of tweens: arrive, sway, leave, finish.
 * Each leg is started by the completion callback of the one before, and the callbacks recheck the
 * node and the manager, so a run ends quietly when either is gone. currentTornado and the two
 * effect references describe the latest run. ReleaseSkill uses currentTornado to refuse a tap,
 * whereas CallATornadoTo starts a run without that check.
 */
#include "game/skills/disasters/TornadoManager.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/GroundLayer.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

using engine::Ease;
using engine::Node;

namespace {

constexpr float kStartBeyondLeftEdge = 16;  // units left of the view's edge
constexpr float kPauseAtTarget = 0.2f;
constexpr float kSwaySpeedFactor = 0.7f;

// The tornado of a run that goes on: a map reset hands it back to the pool midway, and
// that ends the run (its tweens would otherwise finish on a pooled object).
Node* StillRunning(const engine::Ref<Node>& tornado) {
  Node* t = tornado.get();
  return t && t->activeSelf() ? t : nullptr;
}

engine::ParticleSystem* EffectNamed(Node& tornado, const char* name) {
  Node* n = HelperFuction::FindFirstChildWithName(&tornado, name);
  return n ? n->getComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void TornadoManager::ReleaseSkill() {
  // A reference left over from a run that a map reset cut short points to an inactive node, so it
  // does not block the next tap.
  if (Node* t = currentTornado.get(); t && t->activeInHierarchy()) return;
  CallATornado();
}

void TornadoManager::CallATornado() { CallATornadoTo(HelperFuction::GetMousePosInWorld().x); }

void TornadoManager::CallATornadoTo(float targetX) {
  PoolManager* pools = expectInstance<PoolManager>("TornadoManager", "PoolManager");
  if (!pools) return;
  Node* tornado = PoolManager::SpawnPool(pools->GetSkillPrefabs(PrefabsSkillName::Tornado));
  if (!tornado) return;
  currentTornado = tornado;
  TornadoEffect1 = EffectNamed(*tornado, "TornadoEffect1");
  TornadoEffect2 = EffectNamed(*tornado, "TornadoEffect2");
  SetEmission(true);
  // A reused node may still carry tweens of an interrupted run, which would pull against the new
  // move.
  engine::killTweensOf(tornado);
  tornado->setParent(pools->skillObjHolder());
  tornado->setActive(true);

  // Without a camera the edge falls back to targetX, so the tornado starts 16 units left of its
  // target.
  const float leftEdge = CameraManager::instance ? CameraManager::instance->GetLeftPosButOriginalSize().x : targetX;
  tornado->setPosition(engine::Vec3(leftEdge - kStartBeyondLeftEdge, GroundLayer::GetGroundYPos(), 0));
  if (AudioManager* audio = expectInstance<AudioManager>("TornadoManager", "AudioManager"))
    audio->PlaySound(audioEnum::Tornado, 0);

  engine::Ref<Node> ref(tornado);
  engine::Ref<TornadoManager> self(this);
  // setSpeedBased makes the last argument a speed instead of a duration. From an edge at -30 the
  // tornado starts at -46; reaching a target at 10 is 56 units, about 3.7 s at speed 15.
  engine::tweenMoveX(*tornado, targetX, moveSpeed)
      .setSpeedBased()
      .setEase(Ease::InOutSine)
      .onComplete([self, ref] {
        if (Node* t = StillRunning(ref); t && self) self->Sway(*t);
      });
}

void TornadoManager::Sway(Node& tornado) {
  const float speed = kSwaySpeedFactor * moveSpeed;
  engine::Ref<Node> ref(&tornado);
  engine::Ref<TornadoManager> self(this);
  // With the target at 10 this leg ends at -3. The next one swings between -3 and 23, and Leave
  // covers the last 13 units back to 10. At 0.7 x 15 = 10.5 units per second one swing of 26 units
  // takes about 2.5 s.
  engine::tweenMoveX(tornado, tornado.position().x - SWAY, speed)
      .setDelay(kPauseAtTarget)
      .setSpeedBased()
      .setEase(Ease::InOutSine)
      .onComplete([self, ref, speed] {
        Node* t = StillRunning(ref);
        if (!t || !self) return;
        // There and back twice, ending where it began (target - SWAY).
        engine::tweenMoveX(*t, t->position().x + 2 * SWAY, speed)
            .setSpeedBased()
            .setEase(Ease::InOutSine)
            .setLoops(4, engine::LoopType::Yoyo)
            .onComplete([self, ref] {
              if (Node* t2 = StillRunning(ref); t2 && self) self->Leave(*t2);
            });
      });
}

void TornadoManager::Leave(Node& tornado) {
  // The effect members belong to the latest run, so an older tornado that is leaving must not
  // switch off the emission of a newer one. Emission stops before the last leg, not at the
  // despawn.
  if (currentTornado.get() == &tornado) SetEmission(false);
  engine::Ref<Node> ref(&tornado);
  engine::Ref<TornadoManager> self(this);
  engine::tweenMoveX(tornado, tornado.position().x + SWAY, kSwaySpeedFactor * moveSpeed)
      .setSpeedBased()
      .setEase(Ease::InOutSine)
      .onComplete([self, ref] {
        if (Node* t = StillRunning(ref); t && self) self->Finish(*t);
      });
}

void TornadoManager::Finish(Node& tornado) {
  PoolManager::Despawn(&tornado, true);
  // A run of an object the pool has handed out again must not forget the newer run.
  if (currentTornado.get() != &tornado) return;
  currentTornado = nullptr;
  TornadoEffect1 = nullptr;
  TornadoEffect2 = nullptr;
}

void TornadoManager::SetEmission(bool on) {
  // Either effect may be null when the template lacks a child of that name; the other is still
  // switched.
  if (auto* e = TornadoEffect1.get()) e->setEmissionEnabled(on);
  if (auto* e = TornadoEffect2.get()) e->setEmissionEnabled(on);
}

// The tornado hangs under the pool's holder, not under this manager, so its tweens have to be
// killed here by hand.
void TornadoManager::onDestroy() {
  SkillManagerBase<TornadoManager>::onDestroy();
  if (Node* t = currentTornado.get()) engine::killTweensOf(t);
}

KESTRUNE_SKILL_MANAGER(TornadoManager, "TornadoManager", SkillID::Tornado);

}  // namespace Dovrel::Kestrune
