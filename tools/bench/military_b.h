#pragma once
// Bench rows of the C4 charges, rocket artillery, the K-300P truck and the air raids,
// each on the largest map with the skill used at its middle (see skill_row.h).
//   "skill-c4": ten charges stuck onto blocks at the middle, the trigger pressed; 10 s
//     from the press. Fails unless all ten went off and blocks broke.
#include "tools/bench/BenchResult.h"

//   "skill-artillery": a tap at the middle; from the tap until the salvo's six rockets
//     have burst (at least 10 s, at most 20). Fails unless all six went off and hit.
//   "skill-apache", "skill-c130", "skill-drones": a tap at the middle, 10 s from the tap.
//     Fail unless the raid's rockets, bombs or drones went off and hit.
//   "skill-k300p": a tap at the middle; timed from the first missile's launch to 2 s after
//     the second strike (the tap at most 40 s before). Fails unless both went off and hit.
BenchResult benchSkillC4();
BenchResult benchSkillArtillery();
BenchResult benchSkillApache();
BenchResult benchSkillC130();
BenchResult benchSkillDrones();
BenchResult benchSkillK300P();
