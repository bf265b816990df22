#pragma once
// "atom-bomb-city": the largest built-in map, an atom bomb dropped at its middle, 10 s of
// simulated time after the impact. The game tick of each physics step (every game
// callback of the step plus the simulation) against Box2D's own step in the same run.
#include "tools/bench/BenchResult.h"

BenchResult benchAtomBombCity();
