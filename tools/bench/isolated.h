#pragma once
// A bench row run in a child process of its own: every row starts from a fresh process,
// with none of the game's static state (throttles, cooldowns, counters) that the rows
// before it left behind. A row whose process dies gives a failed result.
#include <functional>
#include <string>

#include "tools/bench/BenchResult.h"

BenchResult runIsolated(const std::string& name, const std::function<BenchResult()>& row);

// The largest resident memory of any row's process so far (MiB).
double peakRowMemoryMiB();
