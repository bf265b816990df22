/*
 * Small helpers the vehicles call to spin wheels and rotors, layer and fade their sprites, and
 * keep aircraft above the ground. They hold no state: callers pass in their lists of references,
 * and references that have become null are skipped. Spins and fades run as tweens on the wheel,
 * rotor or sprite itself, so starting one first kills what already runs on that object.
 */
#include "game/skills/military/VehicleParts.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/GroundLayer.h"

namespace Dovrel::Kestrune {

using engine::Node;

std::vector<engine::Ref<Node>> ChildrenOf(Node* parent) {
  std::vector<engine::Ref<Node>> out;
  if (!parent) return out;
  for (Node* c : parent->children()) out.emplace_back(c);
  return out;
}

void SpinWheels(const std::vector<engine::Ref<Node>>& wheels, float secondsPerTurn, bool clockwise) {
  for (const auto& ref : wheels) {
    Node* w = ref.get();
    if (!w) continue;
    engine::killTweensOf(w);
    // The turn is relative and its loops add up, so each lap continues from the angle the last one
    // reached. Beyond360 asks for the whole turn, although it ends at the angle where it began.
    engine::tweenLocalRotate(*w, clockwise ? -360.0f : 360.0f, secondsPerTurn, engine::RotateMode::Beyond360)
        .setRelative()
        .setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Incremental);
  }
}

void StopWheels(const std::vector<engine::Ref<Node>>& wheels) {
  for (const auto& ref : wheels)
    if (Node* w = ref.get()) engine::killTweensOf(w);
}

void SpinRotor(Node* rotor, engine::Vec3 turn, float seconds) {
  if (!rotor) return;
  engine::killTweensOf(rotor);
  engine::tweenLocalEuler(*rotor, turn, seconds, engine::RotateMode::Beyond360)
      .setRelative()
      .setEase(engine::Ease::Linear)
      .setLoops(-1, engine::LoopType::Incremental);
}

// Adds to the order each sprite has now, so run it once per base: an order of 2 with base 100
// becomes 102, and a second run would make it 202.
void OrderSpritesFrom(Node* root, int base) {
  if (!root) return;
  for (engine::SpriteRenderer* s : root->getComponentsInChildren<engine::SpriteRenderer>(true))
    s->setOrderInLayer(base + s->orderInLayer());
}

// With the ground at -5 the floor is 3: a y of 1 is raised to 3, while 10 stays.
float AboveGround(float y) { return std::max(y, GroundLayer::GetGroundYPos() + MIN_FLIGHT_HEIGHT); }

void FadeSprites(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, float from, float to,
                 float seconds, std::function<void()> onComplete) {
  bool first = true;
  for (const auto& ref : sprites) {
    engine::SpriteRenderer* s = ref.get();
    if (!s) continue;
    // An older fade has to go before the alpha is set, or two tweens would write the same opacity.
    engine::killTweensOf(s);
    s->setAlpha(from);
    auto t = engine::tweenFloat(
                 s, [s] { return s->color.a; }, [s](float a) { s->setAlpha(a); }, to, seconds)
                 .setEase(engine::Ease::InOutSine);
    // The callback goes on the first live sprite only; on each of them it would run once per
    // sprite, and a truck would be despawned repeatedly.
    if (first && onComplete) t.onComplete(onComplete);
    first = false;
  }
  // first is still true when the list is empty or holds only null references. Calling back at once
  // keeps a caller that despawns in onComplete from waiting forever.
  if (first && onComplete) onComplete();  // no sprite to wait for
}

void StopFades(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites) {
  for (const auto& ref : sprites)
    if (engine::SpriteRenderer* s = ref.get()) engine::killTweensOf(s);
}

}  // namespace Dovrel::Kestrune
