#pragma once
// "welded-2000": 2,000 boxes in welded towers settling and then hit. Measures the
// engine's whole physics step against bare Box2D stepping the identical world.
#include "tools/bench/BenchResult.h"

BenchResult benchWelded2000(int steps);
