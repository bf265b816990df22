#pragma once
// The military skills on the largest built-in map, used at its middle as a player would
// (Play on the menu with that map selected, the skill chosen, a second later the gesture
// by touches),
// then 10 s of frames timed: the game tick (Engine::tick) against Box2D's own step.
//   "skill-rpg":    a launcher placed left of the middle and aimed at it; it fires every 3 s.
//   "skill-cruise": a path drawn from the upper left down into the middle.
//   "skill-a10":    a diving strafing run across the middle.
//   "skill-tank":   ten taps about the middle: ten tanks, five from each edge.
// A row fails (error set) when the skill did no work: no rocket or missile exploded (no round
// hit, for the jet), or no block lost health.
#include "tools/bench/BenchResult.h"

BenchResult benchSkillRpg();
BenchResult benchSkillCruise();
BenchResult benchSkillA10();
BenchResult benchSkillTank();
