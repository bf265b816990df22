#pragma once
// 10,000 timed routines and 10,000 node tweens running: median milliseconds per frame
// of the routine update plus the tween update, over `frames` frames.
double benchRoutinesTweens(int frames);
