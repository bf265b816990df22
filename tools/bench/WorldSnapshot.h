#pragma once
// A physics world as plain data (Box2D units, radians), so that one world can be rebuilt
// in either Box2D version and stepped bare for a comparison.
#include <cstdint>
#include <vector>

namespace bench {

struct SnapVec {
  float x = 0, y = 0;
};

struct SnapShape {
  enum Kind : uint8_t { Polygon, Circle, Loop, Chain } kind = Polygon;
  std::vector<SnapVec> points;  // body-local; a circle's centre is points[0]
  float radius = 0;
  float friction = 0.4f, restitution = 0;
  bool sensor = false;
  uint64_t category = 1, mask = ~0ull;
};

struct SnapBody {
  int type = 2;  // 0 static, 1 kinematic, 2 dynamic
  SnapVec position, velocity;
  float angle = 0, angularVelocity = 0;
  float mass = 0, inertia = 0;  // inertia about the centre of mass
  SnapVec center;               // body-local centre of mass
  float linearDamping = 0, angularDamping = 0, gravityScale = 1;
  bool awake = true, bullet = false, fixedRotation = false;
  std::vector<SnapShape> shapes;
};

struct SnapJoint {
  bool hinge = false;  // else a weld
  int bodyA = 0, bodyB = 0;
  SnapVec anchorA, anchorB;  // body-local
  float referenceAngle = 0;
  bool collideConnected = false;
  float breakForce = 0, breakTorque = 0;  // 0: unbreakable
  bool enableLimit = false, enableMotor = false;
  float lower = 0, upper = 0, motorSpeed = 0, maxMotorTorque = 0;
};

struct WorldSnapshot {
  SnapVec gravity;
  std::vector<SnapBody> bodies;
  std::vector<SnapJoint> joints;
};

// What stepping a snapshot bare gave.
struct BareRun {
  std::vector<double> stepMs;  // per fixed step, all sub-steps together
  int jointsLeft = 0;
  int awakeAtEnd = 0;
};

}  // namespace bench
