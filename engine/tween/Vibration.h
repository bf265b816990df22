#pragma once
// Key points of punch and shake tweens, as offsets from the start value.
//
// Vibrations are read as swings per second: a tween of d seconds has
// n = max(2, round(vibrations × d)) segments of equal length, so short kicks and long
// rumbles oscillate at the same rate (12 vibrations over 0.4 s: 5 segments; 45 over
// 3 s: 135). Key k (k = 0 … n−1) is reached at (k + 1) / n of the eased progress; the
// offset eases in and out (half a cosine) between neighbouring keys. The last key is
// always zero, so every punch and shake ends exactly at its start value.
//
// Punch: the first key is the full punch; after it the amplitude decays linearly to 0
// at the end, and keys alternate between a forward swing (+amplitude × punch) and a
// backswing (−amplitude × elasticity × punch). Elasticity 0 swings only between the
// punch and the start; 1 swings as far to the other side; values above 1 are taken as
// given (the backswing is then larger than the forward swing).
//
// Shake: each key points in a random direction, the first anywhere and every next one
// roughly opposite the last (turned 180° ± randomness degrees); the offset is
// (strength.x cos a, strength.y sin a, strength.z cos a). With fade-out the amplitude
// decays linearly to 0; without it every key but the last has the full strength.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Random;

int vibrationSegments(float vibrations, float duration);
void buildPunchKeys(Vec3 punch, float duration, float vibrations, float elasticity, std::vector<Vec3>& out);
void buildShakeKeys(Vec3 strength, float duration, float vibrations, float randomness, bool fadeOut, Random& rng,
                    std::vector<Vec3>& out);
// The offset at eased progress e: 0 at e = 0, keys.back() (zero) at e = 1.
Vec3 sampleKeys(const std::vector<Vec3>& keys, float e);

}  // namespace engine
