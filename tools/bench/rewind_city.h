#pragma once
// "rewind-city": the largest built-in map played from the menu, a cluster bomb at once,
// 10 s, an atom bomb at the middle, 10 s, then Ctrl+Z. Timed: the undo, from the key to
// the end of the frames played again (the row's median is that one time). A second
// engine plays the same without the atom bomb; the row fails unless the world hashes
// after the undo and at the atom bomb's frame in the other run are equal, and unless the
// atom bomb had broken blocks. The note gives the frames played again and the memory
// the undo kept.
#include "tools/bench/BenchResult.h"

BenchResult benchRewindCity();
