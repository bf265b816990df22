// Box2D stand check for generated maps (a development aid, not part of the
// game build). Reads the flat body list written by standcheck.py on stdin,
// builds every block as a dynamic box welded as the map says, wakes them all
// and steps at 0.02 s with the engine's sub-steps and tuning. Prints, after the
// run, how far blocks moved and how many joints exceeded their break force or
// torque.
//
//   cmake --build build --target map-standcheck   (standcheck.py does this)
//
// Input: "seconds N" then N lines
//   hw hh cx cy angle_rad density partner(-1 = ground) ax ay breakF breakT
// where (ax, ay) is the joint's world anchor.
#include <box2d/box2d.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

// The engine's stepping (engine/physics/PhysicsWorld.h, PhysicsUnits.h), in world units.
constexpr int kSubSteps = 16;
constexpr float kJointHertz = 150, kJointDampingRatio = 2;
constexpr float kContactHertz = 100, kContactDampingRatio = 10, kContactPushSpeed = 6;

struct Item {
  float hw, hh, cx, cy, angle, density;
  int partner;
  float ax, ay, breakForce, breakTorque;
};

}  // namespace

int main() {
  float seconds = 0;
  int n = 0;
  std::string word;
  std::cin >> word >> seconds >> n;
  std::vector<Item> items(n);
  for (auto& it : items) {
    std::cin >> it.hw >> it.hh >> it.cx >> it.cy >> it.angle >> it.density >> it.partner >> it.ax >>
        it.ay >> it.breakForce >> it.breakTorque;
  }

  b2WorldDef wdef = b2DefaultWorldDef();
  wdef.gravity = {0.0f, -9.81f};
  wdef.workerCount = 1;
  b2WorldId world = b2CreateWorld(&wdef);
  b2World_SetContactTuning(world, kContactHertz, kContactDampingRatio, kContactPushSpeed);
  b2BodyDef gd = b2DefaultBodyDef();
  gd.position = {0.0f, -30.88f - 20.0f};
  b2BodyId ground = b2CreateBody(world, &gd);
  b2ShapeDef gsd = b2DefaultShapeDef();
  gsd.material.friction = 0.6f;
  b2Polygon gs = b2MakeBox(2000.0f, 20.0f);
  b2CreatePolygonShape(ground, &gsd, &gs);

  std::vector<b2BodyId> bodies(n);
  for (int i = 0; i < n; ++i) {
    b2BodyDef bd = b2DefaultBodyDef();
    bd.type = b2_dynamicBody;
    bd.position = {items[i].cx, items[i].cy};
    bd.rotation = b2MakeRot(items[i].angle);
    bodies[i] = b2CreateBody(world, &bd);
    b2ShapeDef sd = b2DefaultShapeDef();
    sd.density = items[i].density;
    sd.material.friction = 0.6f;
    b2Polygon box = b2MakeBox(items[i].hw, items[i].hh);
    b2CreatePolygonShape(bodies[i], &sd, &box);
  }
  struct J {
    b2JointId joint;
    int owner;
  };
  std::vector<J> joints;
  for (int i = 0; i < n; ++i) {
    b2BodyId other = items[i].partner < 0 ? ground : bodies[items[i].partner];
    b2WeldJointDef wd = b2DefaultWeldJointDef();
    b2Vec2 anchor{items[i].ax, items[i].ay};
    wd.base.bodyIdA = bodies[i];
    wd.base.bodyIdB = other;
    wd.base.localFrameA.p = b2Body_GetLocalPoint(bodies[i], anchor);
    wd.base.localFrameA.q = b2InvMulRot(b2Body_GetRotation(bodies[i]), b2Body_GetRotation(other));
    wd.base.localFrameB.p = b2Body_GetLocalPoint(other, anchor);
    wd.base.constraintHertz = kJointHertz;
    wd.base.constraintDampingRatio = kJointDampingRatio;
    wd.base.forceThreshold = items[i].breakForce;
    wd.base.torqueThreshold = items[i].breakTorque;
    joints.push_back({b2CreateWeldJoint(world, &wd), i});
  }

  const float dt = 0.02f;
  const int steps = static_cast<int>(seconds / dt + 0.5f);
  int broken = 0;
  for (int s = 0; s < steps; ++s) {
    b2World_Step(world, dt, kSubSteps);
    b2JointEvents events = b2World_GetJointEvents(world);
    for (int e = 0; e < events.count; ++e) {
      for (auto& j : joints) {
        if (B2_IS_NULL(j.joint) || !B2_ID_EQUALS(j.joint, events.jointEvents[e].jointId)) continue;
        const Item& it = items[j.owner];
        float f = b2Length(b2Joint_GetConstraintForce(j.joint));
        float t = std::fabs(b2Joint_GetConstraintTorque(j.joint));
        b2DestroyJoint(j.joint);
        j.joint = b2_nullJointId;
        ++broken;
        std::printf("break %d step %d force %.1f/%.1f torque %.1f/%.1f\n", j.owner, s, f, it.breakForce, t,
                    it.breakTorque);
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    b2Vec2 p = b2Body_GetPosition(bodies[i]);
    std::printf("moved %d %.4f %d %.4f %.4f\n", i, std::hypot(p.x - items[i].cx, p.y - items[i].cy),
                b2Body_IsAwake(bodies[i]) ? 1 : 0, p.x - items[i].cx, p.y - items[i].cy);
  }
  std::printf("broken %d\n", broken);
  b2DestroyWorld(world);
  return 0;
}
