#pragma once
// Skill rows: the largest built-in map played as a player would (Play on the menu, the
// skill chosen, its gesture at the middle of the view over the map's middle), then the
// game tick of every frame after the gesture for the row's time, beside Box2D's own step
// of the same frames (see skill_row.h). A row fails (error set) when no block broke.
//   "skill-meteorite": an arrow drawn down onto the middle, 10 s.
//   "skill-blackhole": a tap at the middle, the hole's whole life and its collapse (10.4 s).
//   "skill-gravity": a tap at the middle, the gravity weapon's first 10 s (one and a half
//     pull-smash cycles).
//   "skill-worm": a tap at the middle, the worm's whole life (16 s).
#include "tools/bench/BenchResult.h"

BenchResult benchSkillMeteorite();
BenchResult benchSkillBlackHole();
BenchResult benchSkillGravity();
BenchResult benchSkillWorm();
