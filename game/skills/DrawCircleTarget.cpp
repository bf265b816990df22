/*
 * Finds, shows and stops the marker that skill managers flash at the pointer; a null circle is
 * accepted throughout, so callers can pass a failed lookup straight on.
 */
#include "game/skills/DrawCircleTarget.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Dovrel::Kestrune {

engine::Node* FindAttackCircle() {
  engine::Scene* scene = engine::Scene::currentOrNull();
  return scene ? scene->find("attackCircle") : nullptr;
}

void StopAttackCircleTweens(engine::Node* attackCircle) {
  if (attackCircle) engine::killTweensOf(attackCircle);
}

void DrawCircleTargetAtPointer(engine::Node* attackCircle) {
  if (!attackCircle) return;
  // An earlier shrink still running would compete for the scale and could hide the circle in the
  // middle of the new flash.
  engine::killTweensOf(attackCircle);
  attackCircle->setActive(true);
  const engine::Vec2 pointer = engine::Input::current().pointerPosition();
  if (auto* rect = engine::RectTransform::of(attackCircle))
    rect->setWorldPosition(pointer);
  else
    attackCircle->setPosition(pointer);
  attackCircle->setLocalScale(1.0f);
  // The callback holds a Ref, not the raw pointer, because the node may be destroyed before the
  // shrink ends.
  engine::Ref<engine::Node> circle(attackCircle);
  engine::tweenScale(*attackCircle, 0.0f, kAttackCircleShrinkTime)
      .setEase(engine::Ease::InOutSine)
      .onComplete([circle] {
        if (engine::Node* n = circle.get()) n->setActive(false);
      });
}

}  // namespace Dovrel::Kestrune
