#pragma once
// "cars-city": the largest built-in map played from the menu, its cars driving into town
// for 3 s, then an atom bomb dropped just behind them (they burn, their fuel tanks go off)
// and a second one on the city's middle. The 10 s after the second blast are timed: each
// frame's game tick against Box2D's own step in it. The row fails when no car drove or
// none burnt.
#include "tools/bench/BenchResult.h"

BenchResult benchCarsCity();
