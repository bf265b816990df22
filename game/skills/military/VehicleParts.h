#pragma once
// What the military vehicles share: wheels and rotors that spin, and sprites that fade in
// and out as a truck arrives and leaves.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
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

// A rotor or propeller: its local Euler angles turn by `turn` (e.g. (0, 360, 0), a turn
// about its own y that foreshortens it like a blur) every `seconds`, linear, forever.
void SpinRotor(engine::Node* rotor, engine::Vec3 turn, float seconds);

// Moves every sprite under `root` to `base` plus its authored order, so that a vehicle's
// parts keep their order among themselves above the objects made before it (its
// "mainSprite", at order 0, gets `base` itself).
void OrderSpritesFrom(engine::Node* root, int base);

// An aircraft's flight height `y`, kept at least MIN_FLIGHT_HEIGHT above the ground (a
// zoomed-in view would otherwise put it under the road).
constexpr float MIN_FLIGHT_HEIGHT = 8;
float AboveGround(float y);

// Every sprite starts at opacity `from` and fades to `to` over `seconds` (InOutSine);
// `onComplete` runs once, when the first sprite's fade ends.
void FadeSprites(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites, float from, float to,
                 float seconds, std::function<void()> onComplete = {});
void StopFades(const std::vector<engine::Ref<engine::SpriteRenderer>>& sprites);

}  // namespace Dovrel::Kestrune
