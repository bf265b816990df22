#pragma once
// The natural disasters on the largest built-in map, played as a player would: Play on
// the menu (with that map selected), the skill selected, one tap at the middle of the
// map, then 10 s of frames after the tap: the game tick (Engine::tick) against Box2D's
// own step of the same frames (see skill_row.h). A row fails (error set) when the skill
// did not act on the city: no blocks moved or broke, or the skill's own work is missing.
//   "skill-tornado": a tornado run into the city (it must have lifted blocks).
//   "skill-quake": a quake (it must have thrown blocks).
//   "skill-volcano": a volcano rising under the city (it must have erupted and thrown
//     lava).
//   "skill-thunder": a thunder from the middle of the view (it must have struck).
//   "skill-ice": an ice column under the middle of the view (it must have risen).
#include "tools/bench/BenchResult.h"

BenchResult benchSkillTornado();
BenchResult benchSkillQuake();
BenchResult benchSkillVolcano();
BenchResult benchSkillThunder();
BenchResult benchSkillIce();
