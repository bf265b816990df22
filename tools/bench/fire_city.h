#pragma once
// "fire-city": the largest built-in map, the Fire skill dragged across the whole city at
// four heights, then 20 s of simulated time while the fire burns and spreads (headless;
// each frame's quads are counted, nothing drawn). The game tick of each physics step against Box2D's own step in the same run; the
// note gives the burning objects and live particles at their peak.
//
// The frame that drew the most quads is then played again (same seed, same steps) and
// frozen there: the engine's render of it against a bare SDL loop drawing its recorded
// draw list (render_compare.h), a further check of the row; the busiest frame must hold
// fire or smoke particles.
#include "tools/bench/BenchResult.h"

BenchResult benchFireCity();
