#pragma once
// "people-city": the largest built-in map with all its people, played through the menu:
// 10 s of walking, then an atom bomb tapped at the middle of the map and 10 s after the
// impact. The game tick of every frame against Box2D's own step of the same frames; the
// note gives the people, their bodies and how many the blast killed. Fails unless the map
// has people and the blast killed some of them.
#include "tools/bench/BenchResult.h"

BenchResult benchPeopleCity();
