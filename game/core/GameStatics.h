#pragma once
// The game's class-wide clocks and counters, put back to their start values when a map
// loads, so that a map plays the same whatever was played before it (in this engine or
// an earlier one in the same process): the blocks' and objects' throttles, each skill's
// spawn clocks and click gesture, the managers' own cooldowns, the C4 chain, and the
// running numbers of created objects and hits.
namespace Dovrel::Kestrune::GameStatics {

void ResetForNewMap();
// The same when game time went back since the last call (a new engine in this process):
// what was stamped on the old clock would read as the future. The throttles and the
// skill bar call it before reading their clocks.
void ResetIfClockWentBack();

}  // namespace Dovrel::Kestrune::GameStatics
