#pragma once
// What the missile trucks share: wheels that spin while they drive, and sprites that
// fade in and out as a truck arrives and leaves.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Node;
class SpriteRenderer;
}  // namespace engine

namespace Dovrel::Kestrune {

// The children of `parent` (the wheels under "WheelParent"); empty without one.
std::vector<engine::Ref<engine::Node>> ChildrenOf(engine::Node* parent);

// Each wheel turns a full turn every `secondsPerTurn`, forever: clockwise (-360) or back.
// Any spin already running is replaced.
void SpinWheels(const std::vector<engine::Ref<engine::Node>>& wheels, float secondsPerTurn, bool clockwise);
void StopWheels(const std::vector<engine::Ref<engine::Node>>& wheels);

// Every sprite starts at opacity `from` and fades to `to` over `seconds` (InOutSine);
// `onComplete` runs once, when the first sprite's fade ends.
void FadeSprites(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, float from, float to,
                 float seconds, std::function<void()> onComplete = {});
void StopFades(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites);

}  // namespace Dovrel::Kestrune
