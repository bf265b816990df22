#pragma once
// "fire-city": the largest built-in map, the Fire skill dragged across the whole city at
// four heights, then 20 s of simulated time while the fire burns and spreads. The game
// tick of each physics step against Box2D's own step in the same run; the note gives the
// burning objects and live particles at their peak.
#include "tools/bench/BenchResult.h"

BenchResult benchFireCity();
