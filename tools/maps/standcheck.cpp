// Box2D stand check for generated maps (a development aid, not part of the
// game build). Reads the flat body list written by standcheck.py on stdin,
// builds every block as a dynamic box welded as the map says, wakes them all
// and steps at 0.02 s with 8/3 iterations. Prints, after the run, how far
// blocks moved and how many joints exceeded their break force or torque.
//
//   g++ -O2 -std=c++20 standcheck.cpp -lbox2d -o /tmp/standcheck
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

  b2World world(b2Vec2(0.0f, -9.81f));
  b2BodyDef gd;
  gd.position.Set(0.0f, -30.88f - 20.0f);
  b2Body* ground = world.CreateBody(&gd);
  b2PolygonShape gs;
  gs.SetAsBox(2000.0f, 20.0f);
  ground->CreateFixture(&gs, 0.0f)->SetFriction(0.6f);

  std::vector<b2Body*> bodies(n);
  for (int i = 0; i < n; ++i) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(items[i].cx, items[i].cy);
    bd.angle = items[i].angle;
    bodies[i] = world.CreateBody(&bd);
    b2PolygonShape s;
    s.SetAsBox(items[i].hw, items[i].hh);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.density = items[i].density;
    fd.friction = 0.6f;
    bodies[i]->CreateFixture(&fd);
  }
  struct J {
    b2Joint* joint;
    int owner;
  };
  std::vector<J> joints;
  for (int i = 0; i < n; ++i) {
    b2Body* other = items[i].partner < 0 ? ground : bodies[items[i].partner];
    b2WeldJointDef wd;
    wd.Initialize(bodies[i], other, b2Vec2(items[i].ax, items[i].ay));
    wd.collideConnected = false;
    joints.push_back({world.CreateJoint(&wd), i});
  }

  const float dt = 0.02f;
  const int steps = static_cast<int>(seconds / dt + 0.5f);
  int broken = 0;
  const char* traceEnv = std::getenv("TRACE");
  const int trace = traceEnv ? std::atoi(traceEnv) : -1;
  for (int s = 0; s < steps; ++s) {
    world.Step(dt, 8, 3);
    if (trace >= 0 && s < 60) {
      b2Body* b = bodies[trace];
      std::printf("trace %d f %.1f v %.3f %.3f\n", s, joints[trace].joint ? joints[trace].joint->GetReactionForce(1.0f / dt).Length() : -1.0f,
                  b->GetLinearVelocity().x, b->GetLinearVelocity().y);
      for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) {
        if (ce->contact->IsTouching()) {
          for (int i = 0; i < n; ++i)
            if (bodies[i] == ce->other) std::printf("   touching %d\n", i);
        }
      }
    }
    for (auto& j : joints) {
      if (!j.joint) continue;
      const Item& it = items[j.owner];
      float f = j.joint->GetReactionForce(1.0f / dt).Length();
      float t = std::fabs(j.joint->GetReactionTorque(1.0f / dt));
      if (f > it.breakForce || t > it.breakTorque) {
        world.DestroyJoint(j.joint);
        j.joint = nullptr;
        ++broken;
        std::printf("break %d step %d force %.1f/%.1f torque %.1f/%.1f\n", j.owner, s, f, it.breakForce, t,
                    it.breakTorque);
      }
    }
  }
  for (int i = 0; i < n; ++i) {
    b2Vec2 p = bodies[i]->GetPosition();
    std::printf("moved %d %.4f %d %.4f %.4f\n", i, std::hypot(p.x - items[i].cx, p.y - items[i].cy),
                bodies[i]->IsAwake() ? 1 : 0, p.x - items[i].cx, p.y - items[i].cy);
  }
  std::printf("broken %d\n", broken);
  return 0;
}
