#pragma once
// Bench rows of the C4 charges, rocket artillery, the K-300P truck and the air raids,
// each on the largest map with the skill used at its middle (see skill_row.h).
//   "skill-c4": ten charges stuck onto blocks at the middle, the trigger pressed; 10 s
//     from the press. Fails unless all ten went off and blocks broke.
#include "tools/bench/BenchResult.h"

BenchResult benchSkillC4();
