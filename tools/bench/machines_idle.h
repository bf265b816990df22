#pragma once
// "machines-idle": the map with the most interactive blocks (the largest built-in map)
// played as a player would and left alone; its game tick with the machines running
// against the same map with every running machine switched off by a tap (ClickOn),
// in alternating stretches of 2.5 s over 20 s. Fails (error set) unless the map has
// machines and the taps switched them.
#include "tools/bench/BenchResult.h"

BenchResult benchMachinesIdle();
