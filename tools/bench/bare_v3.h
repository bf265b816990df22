#pragma once
// Steps a world snapshot on the vendored Box2D v3, bare (no engine), for comparison
// rows. This file's source is the only one of the bench that sees v3's headers.
#include "tools/bench/WorldSnapshot.h"

namespace bench {

struct V3Settings {
  int subSteps = 16;
  float jointHertz = 200;   // constraint tuning of every joint
  float contactHertz = 100;  // contact tuning of the world
};

// `steps` fixed steps of `dt`. At step `hitStep` the bodies `hitBodies` get `hitVelocity`.
// Joints with a break force or torque break through v3's joint events and are destroyed
// after the step.
BareRun stepBareV3(const WorldSnapshot& world, int steps, float dt, const V3Settings& settings, int hitStep = -1,
                   const std::vector<int>& hitBodies = {}, SnapVec hitVelocity = {});

}  // namespace bench
