#pragma once
// The physics world as Box2D 2.4.1 holds it, as plain data; and that data stepped bare
// on 2.4.1 the way the engine steps it (sub-steps, iterations, joint breaks after the
// step), for the comparison rows.
#include <unordered_map>

#include "tools/bench/WorldSnapshot.h"

class b2World;
class b2Body;

namespace bench {

// Every body, shape and weld/hinge joint of `world`. Shapes keep the engine's layer
// filtering as category/mask bits (fast movers collide with nothing); joints keep the
// engine's break limits. `index`, when given, receives each body's index.
WorldSnapshot snapshotOf(b2World& world, std::unordered_map<const b2Body*, int>* index = nullptr);

BareRun stepBare241(const WorldSnapshot& world, int steps, float dt, int hitStep = -1,
                    const std::vector<int>& hitBodies = {}, SnapVec hitVelocity = {});

}  // namespace bench
