/*
 * Builds a small physics playground: a column of crates welded together, balls thrown at it by
 * taps, and a button that rebuilds it. build lays out the camera, ground, controller and UI;
 * DemoController then makes the crates when it starts and turns taps into balls. A breaking weld
 * travels from DemoCrate::onJointBreak back to the controller's burst, which makes dust and sound.
 * Balls, crates and dust hang under separate parent nodes, which lets reset clear balls and crates
 * by parent.
 */
#include "app/DemoScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

using namespace engine;

namespace {

constexpr int kTowerHeight = 24;
constexpr float kCrate = 1.0f, kGap = 0.02f;

class DemoController;

// A crate of the tower: dust and a crack when its joint breaks.
class DemoCrate : public Component {
 public:
  DemoController* controller = nullptr;
  void onJointBreak(Joint& j) override;
};

class DemoController : public Component {
 public:
  void onStart() override {
    sound_ = node()->addComponent<AudioSource>();
    sound_->setClip("AudioClip/BricksBrokenHit1");
    sound_->setVolume(0.8f);
    buildTower();
  }

  void onUpdate() override {
    Input& in = Input::current();
    if (in.touchCount() != 1) return;
    const Touch& t = in.touch(0);
    // A tap counts on release, if it did not begin on the UI and ended within 10 units of its
    // start. An offset of (8, 6) is a distance of exactly 10 and still throws; (9, 6) is about
    // 10.8 and does not.
    if (t.phase != TouchPhase::Ended || t.beganOverUi || Vec2::distance(t.position, t.startPosition) > 10) return;
    if (Camera* cam = Camera::main()) throwBall(cam->screenToWorld(t.position));
  }

  void reset() {
    for (Node* n : balls_->children()) n->destroy();
    for (Node* n : tower_->children()) n->destroy();
    buildTower();
  }

  void burst(Vec2 at) {
    Node* dust = Scene::current().createNode("dust", effects_);
    // Stays inactive until the position and particle values below are set, so it goes live with
    // them in place.
    dust->setActive(false);
    dust->setPosition(at);
    auto* ps = dust->addComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->rateOverTime = 0;
    ps->bursts = {ParticleBurst{0, FloatRange(24), 1, 0.01f}};
    ps->startLifetime = FloatRange(0.6f, 1.2f);
    ps->startSpeed = FloatRange(1.0f, 4.0f);
    ps->startSize = FloatRange(0.25f, 0.6f);
    ps->gravityModifier = 0.3f;
    ps->drag = 1.5f;
    ps->shape = ParticleShape::Circle;
    ps->radius = 0.3f;
    ps->simulationSpace = SimulationSpace::World;
    ps->startColor = Gradient(Color{0.72f, 0.62f, 0.5f, 0.9f});
    ps->colorOverLifetime = Gradient(std::vector<Gradient::Key>{{0, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0}}});
    dust->setActive(true);
    // Several welds can break close together; a crack already playing is left to finish instead of
    // being restarted.
    if (!sound_->isPlaying()) sound_->play();
  }

 private:
  // Stacks crates from the ground up, welding each to the body below it. Needs ground_ to carry a
  // Body, which build adds before the controller goes active.
  void buildTower() {
    Scene& s = Scene::current();
    Body* below = ground_->getComponent<Body>();
    for (int k = 0; k < kTowerHeight; ++k) {
      Node* n = s.createNode("crate" + std::to_string(k), tower_);
      n->setActive(false);
      // The pitch is 1.02: crate 0 has its centre at y 0.5, crate 1 at 1.52 and crate 23 at 23.96.
      // The ground box is centred at y -5 and 10 high, so its top at y 0 meets the lowest crate.
      n->setPosition(Vec2{6, kCrate * 0.5f + k * (kCrate + kGap)});
      auto* b = n->addComponent<Body>();
      b->setMass(2);
      b->setStartAwake(false);
      n->addComponent<BoxCollider>()->setSize({kCrate, kCrate});
      auto* j = n->addComponent<FixedJoint>();
      j->setConnectedBody(below);
      j->setAnchor({0, -kCrate * 0.5f});
      j->setBreakForce(900);
      j->setBreakTorque(250);
      n->addComponent<SpriteRenderer>()->setSprite("Demo/Crate");
      n->addComponent<DemoCrate>()->controller = this;
      n->setActive(true);
      below = b;
    }
  }

  void throwBall(Vec2 at) {
    Node* n = Scene::current().createNode("ball", balls_);
    n->setActive(false);
    n->setPosition(at);
    auto* b = n->addComponent<Body>();
    b->setMass(80);
    b->setBullet(true);
    n->addComponent<CircleCollider>()->setRadius(0.8f);
    n->addComponent<SpriteRenderer>()->setSprite("Demo/Ball");
    n->setActive(true);
    // The tower stands at x 6, so a ball starts toward it: from x 2 it flies right at 28, from x 9
    // left at -28. Exactly 6 counts as the right side.
    float dir = at.x < 6 ? 1.0f : -1.0f;
    b->setVelocity({dir * 28, 4});
  }

 public:
  Node* ground_ = nullptr;
  Node* tower_ = nullptr;
  Node* balls_ = nullptr;
  Node* effects_ = nullptr;

 private:
  AudioSource* sound_ = nullptr;
};

void DemoCrate::onJointBreak(Joint& j) {
  if (controller) controller->burst(j.worldAnchor());
}

Node* uiRect(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Node* n = Scene::current().createNode(name, parent);
  auto* r = n->addComponent<RectTransform>();
  r->anchorMin = r->anchorMax = r->pivot = anchor;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return n;
}

void build(Scene& s) {
  Node* camera = s.createNode("Main Camera");
  camera->setPosition(Vec3(4, 12.5f, -10));
  auto* cam = camera->addComponent<Camera>();
  cam->orthographicSize = 14;
  cam->background = {0.55f, 0.76f, 0.93f, 1};

  Node* ground = s.createNode("ground");
  ground->setTag("ground");
  ground->setPosition(Vec2{2, -5});
  ground->addComponent<Body>()->setType(BodyType::Static);
  ground->addComponent<BoxCollider>()->setSize({120, 10});
  auto* gs = ground->addComponent<SpriteRenderer>();
  gs->setSprite("Demo/Ground");
  gs->drawMode = SpriteDrawMode::Tiled;
  gs->drawSize = {120, 10};
  PhysicsWorld::current().setGroundBody(ground->getComponent<Body>());

  Node* root = s.createNode("Demo");
  // Held inactive because onStart builds the tower from ground_ and tower_, which have to be set
  // first.
  root->setActive(false);
  auto* ctl = root->addComponent<DemoController>();
  ctl->ground_ = ground;
  ctl->tower_ = s.createNode("tower", root);
  ctl->balls_ = s.createNode("balls", root);
  ctl->effects_ = s.createNode("effects", root);
  root->setActive(true);

  Node* canvas = s.createNode("UI");
  canvas->addComponent<Canvas>();
  Node* reset = uiRect(canvas, "ResetButton", {0, 0}, {40, 40}, {260, 90});
  // The listener keeps a bare pointer, so the controller has to outlive the button.
  reset->addComponent<Button>()->addListener([ctl] { ctl->reset(); });
  Node* label = uiRect(reset, "Label", {0.5f, 0.5f}, {0, 0}, {260, 90});
  label->addComponent<Text>()->text = "Rebuild";
  Node* hint = uiRect(canvas, "Hint", {0.5f, 1}, {0, -30}, {1200, 70});
  auto* ht = hint->addComponent<Text>();
  ht->text = "Tap or click to throw a ball at the tower";
  ht->fontSize = 40;
}

}  // namespace

void registerDemoScene(Scene& scene) { scene.registerScene(kDemoSceneName, build); }

}  // namespace app
