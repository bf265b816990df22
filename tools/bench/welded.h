#pragma once
// "welded-2000": 2,000 boxes in welded towers settling and then hit. Measures the
// engine's whole physics step against bare Box2D stepping the identical world.
#include "tools/bench/BenchResult.h"

BenchResult benchWelded2000(int steps);
// "welded-2000-v3": the same world (from the engine's, before its first step) stepped
// bare on Box2D v3 against bare on 2.4.1, the same hit at the same step.
BenchResult benchWelded2000V3(int steps);
