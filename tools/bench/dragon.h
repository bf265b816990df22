#pragma once
// "skill-dragon": the largest built-in map played as a player would, the Dragon
// selected and tapped five times (0.24 s apart) at the middle of the map; then 20 s of
// the game tick (the flights from take-off to well past the tap) against Box2D's own
// step of the same frames. Fails (error set) unless five dragons flew and their fire
// hit the ground.
#include "tools/bench/BenchResult.h"

BenchResult benchSkillDragon();
