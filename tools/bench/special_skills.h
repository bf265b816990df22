#pragma once
// The special weapons on the largest built-in map, played as a player would: Play on the
// menu with that map selected, the view over the middle of the map, the skill used
// there through the scenario steps, then the game tick (Engine::tick) of every frame
// against Box2D's own step of the same frames.
//   "skill-teleport": a gate pair above the city, an atom bomb dropped into the entry;
//     10 s from the drop. Fails unless the gate sent the bomb through and blocks broke.
#include "tools/bench/BenchResult.h"

//   "skill-mothership": one ship called onto the street at the middle; 18 s from the tap,
//     the whole attack and the flight away. Fails unless its beams hit and exploded and
//     the ship left.
//   "skill-laser-sword": one fast zig-zag swipe of ten strokes through the buildings;
//     6 s from the release. Fails unless ten strokes were cut and pushed something.
BenchResult benchSkillTeleport();
BenchResult benchSkillLaserSword();
BenchResult benchSkillMothership();
