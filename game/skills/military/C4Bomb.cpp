/*
 * Runs a placed charge: a blinking light while it waits, then an explosion on demand. OnActive
 * clears isExplode and starts the first blink, and each blink starts the next from its own
 * completion callback. onDisableEvent breaks that loop by killing the light's tweens.
 */
#include "game/skills/military/C4Bomb.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

namespace {
constexpr float kBlinkDelay = 0.5f;
constexpr float kBlinkAlpha = 0.7f, kFadeSeconds = 1.29f;
constexpr float kBlinkScale = 1.65f, kGrowSeconds = 1.35f;
}  // namespace

void C4Bomb::InitComponents() {
  BombBase::InitComponents();
  engine::Node* light = HelperFuction::FindFirstChildWithName(node(), "signalSprite");
  signalSprite = light ? light->getComponent<engine::SpriteRenderer>() : nullptr;
}

void C4Bomb::OnActive() {
  isExplode = false;
  AnimationSignalSprite();
}

// One round lasts 1.85 s: after the 0.5 s delay the alpha falls from 0.7 to 0 in 1.29 s (done at
// 1.79) while the scale grows for 1.35 s (done at 1.85). The zero scale hides the light during the
// delay. With effects off the loop ends here until the next OnActive.
void C4Bomb::AnimationSignalSprite() {
  engine::SpriteRenderer* light = signalSprite.get();
  if (!light || !GameManager::effectIsOn()) return;
  light->setAlpha(kBlinkAlpha);
  engine::tweenFloat(
      light, [light] { return light->color.a; }, [light](float a) { light->setAlpha(a); }, 0, kFadeSeconds)
      .setDelay(kBlinkDelay);
  engine::Node& n = *light->node();
  n.setLocalScale(engine::Vec3(0, 0, 0));
  engine::tweenScale(n, kBlinkScale, kGrowSeconds)
      .setDelay(kBlinkDelay)
      .setEase(engine::Ease::OutFlash)
      .onComplete([this] { AnimationSignalSprite(); });
}

// The fade is bound to the sprite and the growth to its node, so both targets must be killed.
void C4Bomb::StopSignalTweens() {
  if (engine::SpriteRenderer* light = signalSprite.get()) {
    engine::killTweensOf(light);
    engine::killTweensOf(light->node());
  }
}

void C4Bomb::Trigger() {
  Explode(node()->position2(), damageRadius, forceInBlock, blocksAffectedCount, dameToBlock, effectName,
          engine::Vec3(effectScale, effectScale, effectScale));
  if (CameraManager::instance) CameraManager::instance->ShakeByTimeBomb();
}

void C4Bomb::disableThis() {
  BombBase::disableThis();
  if (PoolManager::instance) node()->setParent(PoolManager::instance->skillObjHolder());
}

void C4Bomb::onDisableEvent() { StopSignalTweens(); }

KESTRUNE_COMPONENT(C4Bomb, "C4Bomb", BombBase::AddFields(f));

}  // namespace Dovrel::Kestrune
