#pragma once
// What the cages' watches count as a building block that moves: awake and faster than a
// welded building settles for a moment after a light touch woke it (a walker brushing
// its facade), so that only a building that really starts to move opens its cages.
#include <cmath>

#include "engine/physics/Body.h"

namespace Dovrel::Kestrune {

constexpr float kCageBlockSpeed = 0.5f;  // world units/s
constexpr float kCageBlockSpin = 10.0f;  // degrees/s

inline bool CageBlockMoves(const engine::Body& b) {
  if (!b.isAwake()) return false;
  const engine::Vec2 v = b.velocity();
  return v.x * v.x + v.y * v.y > kCageBlockSpeed * kCageBlockSpeed || std::abs(b.angularVelocity()) > kCageBlockSpin;
}

}  // namespace Dovrel::Kestrune
