#pragma once
// The largest built-in map played as a player would: Play on the menu (with that map
// selected), the atom bomb selected, a tap at the middle of the map.
//   "atom-bomb-city": every frame from the tap to 10 s after the impact, impact frames
//     included: the game tick (Engine::tick) against Box2D's own step of the same frames.
//     Fails (error set) unless the bomb exploded and broke blocks.
//   "atom-bomb-frame": the same blast with every frame also drawn through the renderer
//     the window uses (a window when a display is present, else the off-screen one).
//   "idle-map": the same map left alone for 5 s, then the game tick of 5 s more.
#include "tools/bench/BenchResult.h"

BenchResult benchAtomBombCity();
BenchResult benchAtomBombFrame();
BenchResult benchIdleMap();
