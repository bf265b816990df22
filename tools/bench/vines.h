#pragma once
// "skill-vines": the largest built-in map played as a player would (Play on the menu with
// that map selected), the Nut of Vines selected and ten walls tapped across the city;
// then 30 s of the game tick, against the same 30 s of the same map played without nuts
// (the city sleeps, so Box2D's own step is no measure here). Fails (error set) unless ten
// nuts were planted and the vines spread and crushed blocks.
#include "tools/bench/BenchResult.h"

BenchResult benchSkillVines();
