#pragma once
// The game's class-wide clocks and counters, put back to their start values when a map
// loads, so that a map plays the same whatever was played before it (in this engine or
// an earlier one in the same process): the blocks' and objects' throttles, each skill's
// spawn clocks and click gesture, the managers' own cooldowns, the C4 chain, and the
// running numbers of created objects and hits.
namespace Dovrel::Kestrune::GameStatics {

void ResetForNewMap();

}  // namespace Dovrel::Kestrune::GameStatics
