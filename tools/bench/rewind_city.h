#pragma once
// "rewind-city": the largest built-in map played from the menu and loaded again by a
// scenario step (between two frames), a cluster bomb, 10 s, an atom bomb at the middle,
// 10 s, then Ctrl+Z. Timed: the undo, from the key to the end of the frames played again
// (the row's median is that one time). A second engine plays the same without the atom
// bomb; the row fails unless the world after the undo is that run's world at the atom
// bomb's frame (the same nodes, random source, clocks and skill bar; bodies within a
// unit: Box2D's own order differs after a reload) and unless the atom bomb had broken
// blocks. The note gives the frames played again and the memory the undo kept.
#include "tools/bench/BenchResult.h"

BenchResult benchRewindCity();
