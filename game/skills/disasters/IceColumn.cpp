/*
 * Raises one randomly chosen ice variant and takes it through its phases up to the return to the
 * pool. onCreate records the variants, RiseUp readies one and starts RiseAuto, and onDisable
 * resets whatever a run left behind so that the pooled column can be used again.
 */
#include "game/skills/disasters/IceColumn.h"

#include "engine/physics/Body.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/audio/AudioManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

void Play(audioEnum clip) {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySound(clip, 0);
}

}  // namespace

// Children without a body are left out of both lists, so that one index always names a variant and
// its own resting place.
void IceColumn::onCreate() {
  Node* holder = HelperFuction::FindFirstChildWithName(node(), "IceHolder");
  if (!holder) return;
  for (Node* variant : holder->children()) {
    auto* body = variant->getComponent<engine::Body>();
    if (!body) continue;
    fewIceRb2.emplace_back(body);
    fewIceOriginalPos.push_back(variant->localPosition());
  }
}

void IceColumn::onDisable() {
  for (auto& body : fewIceRb2)
    if (body) {
      // The rise tween was handed the body and the shiver sequence the node, so tweens are killed
      // on both.
      engine::killTweensOf(body.get());
      engine::killTweensOf(body->node());
      body->node()->setActive(false);
    }
  current_ = nullptr;
  phase_ = "idle";
}

void IceColumn::RiseUp() {
  if (fewIceRb2.empty()) return;
  engine::Random& rnd = engine::random();
  const int pick = rnd.range(0, static_cast<int>(fewIceRb2.size()));
  engine::Body* variant = fewIceRb2[pick].get();
  if (!variant) return;
  Node* v = variant->node();
  // The shared index grows with each column, so a newer column is drawn over older ones in the
  // same layer.
  if (Node* sprite = HelperFuction::FindFirstChildWithName(v, "mainSprite"))
    if (auto* r = sprite->getComponent<engine::SpriteRenderer>()) r->setOrderInLayer(iceColumnIndex);
  ++iceColumnIndex;
  const float scale = rnd.range(SCALE_MIN, SCALE_MAX);
  v->setLocalScale(Vec3(scale, scale, scale));
  // An earlier rise left the variant at the surface; it has to start from its resting place again.
  v->setLocalPosition(fewIceOriginalPos[pick]);
  v->setActive(true);
  current_ = variant;
  startRoutine(RiseAuto(variant));
}

engine::Routine IceColumn::RiseAuto(engine::Body* variant) {
  phase_ = "rising";
  engine::Ref<engine::Body> ref(variant);
  Node* v = variant->node();
  const Vec2 root = node()->position2();
  // The tween moves the body through movePosition rather than setting the node, and the Ref turns
  // late steps into nothing if the body is gone.
  engine::TweenRef rise = engine::tweenPhysicsMove(
      *v, root, timeIceRise, [ref](Vec2 p) { if (ref) ref->movePosition(p); }, variant);
  rise.setEase(engine::Ease::OutSine);
  Play(audioEnum::IceRise);
  co_await engine::until([rise] { return !rise.isActive(); });
  IceSparkEffect(root);

  phase_ = "standing";
  co_await engine::wait(engine::random().range(STAND_MIN, STAND_MAX));
  phase_ = "shivering";
  engine::Sequence shiver = engine::tweenSequence(v);
  // The steps are relative and add up to -0.2: a scale of 3 goes to 3.2, 2.8, 3.2 and 2.8 in 0.04
  // s.
  for (float step : {0.2f, -0.4f, 0.4f, -0.4f})
    shiver.append(engine::tweenScale(*v, step, SHIVER_STEP).setRelative().setEase(engine::Ease::Linear));
  co_await engine::until([shiver] { return !shiver.isActive(); });

  Play(audioEnum::IceIceBroken);
  IceSparkEffect(root);
  PoolManager::Despawn(node(), true);
}

void IceColumn::IceSparkEffect(Vec2 pos) {
  PoolManager* pools = PoolManager::instance.get();
  if (!pools) return;
  Node* spark = PoolManager::SpawnPool(pools->GetExplodeEffect(effectName));
  if (!spark) return;
  spark->setPosition(Vec3(pos, 0));
  spark->setParent(pools->effectHolder());
  spark->setActive(true);
}

KESTRUNE_COMPONENT(IceColumn, "IceColumn");

}  // namespace Dovrel::Kestrune
