// The block editor: the frozen world, picking the nearest movable object, the exact
// drag, the real blocks' side (yellow, joints cut, colour back), two fingers, and the
// close button.
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/BlockBase.h"
#include "tests/game/ui_test_support.h"

using namespace ui_test;

namespace {

// A small movable thing that records what the editor asks of it.
struct MoveProbe : Component, IClickableToMoveBlock {
  int selects = 0, ends = 0;
  std::vector<Vec2> drags;
  void IOnSelecting() override { ++selects; }
  void IOnDraging(Vec2 d) override {
    drags.push_back(d);
    node()->setPosition(node()->position2() + d);
  }
  void IOnEndSelecting() override { ++ends; }
};

// Screen pixels <-> world units of the test camera: 20 px per unit around the centre.
Vec2 toWorld(Vec2 s) { return {(s.x - 910) / 20, (s.y - 540) / 20}; }
// The inverse of toWorld: the world point (0.1, 0.2) becomes the pixel (912, 544). The centre
// (910, 540) is half of the fixture's 1820 x 1080 screen.
Vec2 toScreen(Vec2 w) { return {w.x * 20 + 910, w.y * 20 + 540}; }

struct EditorTest : UiFixture {
  SetBlockManager* editor = nullptr;
  Node* hud = nullptr;
  Node* skills = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    // This is half the view's height in units: 540 / 20 = 27, so 1080 pixels show 54 units.
    // Another value here would make toWorld and toScreen disagree with what the camera shows.
    scene.createNode("TestCamera")->addComponent<Camera>()->orthographicSize = 540.0f / 20;  // toWorld's scale
    Node* root = scene.createNode("UIRoot");
    root->addComponent<Canvas>();
    hud = scene.createNode("mainUIInGame", root);
    skills = scene.createNode("SkillManager");
    skills->addComponent<SkillManager>();
    instantiate(Template::load("UIResources/SetBlockPanel"), root);
    editor = SetBlockManager::instance.get();
    ASSERT_NE(editor, nullptr);
    frame();  // registers, then hides itself
  }

  // Stands in for the game's own way into the editor: the HUD and the skills go off and the panel
  // comes on. The close button has to undo all three.
  void Open() {
    hud->setActive(false);
    editor->node()->setActive(true);
    skills->setActive(false);
  }

  // The collider is tiny (0.02), so the distance to a probe is almost exactly the distance to
  // `world`. The static body keeps it from falling away before it is picked.
  Node* probeAt(Vec2 world, const std::string& name = "probe", bool movable = true) {
    Node* n = scene.createNode(name);
    n->setLayer(Layers::nameToLayer("building1"));
    n->setPosition(world);
    n->addComponent<Body>()->setType(BodyType::Static);
    n->addComponent<CircleCollider>()->setRadius(0.02f);
    if (movable) n->addComponent<MoveProbe>();
    return n;
  }

  // A real wall block; `holder` is the block it hangs on (none: the ground).
  BlockBase* wallAt(Vec2 world, BlockBase* holder = nullptr) {
    // Created inactive so that the joint gets its connected body before the block wakes up;
    // activation is the last step.
    Node* n = instantiate(Template::load("Blocks/BrickWall"), world, 0, nullptr, Activation::Inactive);
    if (holder) n->getComponent<FixedJoint>()->setConnectedBody(holder->node()->getComponent<Body>());
    n->setActive(true);
    return n->getComponent<BlockBase>();
  }
};

TEST_F(EditorTest, OpenFreezesTheWorldAndCloseLetsItRunOn) {
  EXPECT_FALSE(editor->isOpen());
  EXPECT_EQ(time().timeScale(), 1.0f);
  Node* falling = scene.createNode("falling");
  falling->setPosition(Vec2{0, 10});
  falling->addComponent<Body>();
  falling->addComponent<CircleCollider>()->setRadius(0.5f);
  frames(5);
  // The height is read after the body has already started to fall, so standing still later can
  // only come from the frozen time.
  const float y0 = falling->position2().y;
  EXPECT_LT(y0, 10.0f);

  Open();
  EXPECT_EQ(time().timeScale(), 0.0f);
  frames(10);
  EXPECT_FLOAT_EQ(falling->position2().y, y0);

  click("closeSetBlockButton");
  EXPECT_FALSE(editor->isOpen());
  EXPECT_EQ(time().timeScale(), 1.0f);
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_TRUE(skills->activeSelf());
  frames(5);
  EXPECT_LT(falling->position2().y, y0);
}

TEST_F(EditorTest, PicksTheNearestMovableObjectWithinThreeQuartersOfAUnit) {
  // Seen from the origin, this probe at 0.5 beats "far" at 0.6. "wall" at 0.3 is closer still but
  // carries no MoveProbe, so it must not count.
  Node* near = probeAt({0.5f, 0});
  probeAt({-0.6f, 0}, "far");
  probeAt({0, 0.3f}, "wall", false);  // nearest, but not movable
  probeAt({10.8f, 0}, "lonely");
  frame();
  EXPECT_EQ(editor->GetObjectInClick({0, 0}), near);
  EXPECT_EQ(editor->GetObjectInClick({10, 0}), nullptr);  // 0.8 away
  EXPECT_EQ(editor->GetObjectInClick({0, 5}), nullptr);
}

TEST_F(EditorTest, DragMovesTheBlockByExactlyTheFingerMovementAndCutsItsJoints) {
  BlockBase* base = wallAt({0, 0});
  BlockBase* hanging = wallAt({0, 4}, base);
  // The control block: it is joined to neither of the others, so picking `base` must leave its
  // joint whole.
  BlockBase* other = wallAt({5, 0});
  SpriteRenderer* sprite = base->node()->find("mainSprite")->getComponent<SpriteRenderer>();
  const Color before = sprite->color;
  Open();
  frame();

  const Vec2 start = base->node()->position2();
  // The finger lands off the block's origin on purpose. An editor that snapped the block to the
  // finger would end with a movement of (1.1, -1.8) instead of (1, -2).
  const Vec2 finger = toScreen(start + Vec2{0.1f, 0.2f});
  input.injectTouchBegin(0, finger);
  frame();
  EXPECT_EQ(editor->blockHolder(), static_cast<IClickableToMoveBlock*>(base));
  EXPECT_EQ(sprite->color, IClickableToMoveBlock::kSelectingColor);
  EXPECT_TRUE(base->isJointBreak);
  EXPECT_TRUE(hanging->isJointBreak);  // hangs on the picked block
  EXPECT_FALSE(other->isJointBreak);

  for (int i = 1; i <= 4; ++i) {
    // Four equal steps of (5, -10) pixels, each worth (0.25, -0.5) units. Together they make (20,
    // -40) pixels, which is (1, -2) units.
    input.injectTouchMove(0, finger + Vec2{20, -40} * (i / 4.0f));
    frame();
  }
  // The release is at the last move's position, so it adds no movement of its own.
  input.injectTouchEnd(0, finger + Vec2{20, -40});
  frame();
  const Vec2 moved = base->node()->position2() - start;
  EXPECT_NEAR(moved.x, 1.0f, 1e-4f);
  EXPECT_NEAR(moved.y, -2.0f, 1e-4f);
  EXPECT_EQ(sprite->color, before);
  EXPECT_EQ(editor->blockHolder(), nullptr);
}

TEST_F(EditorTest, TwoFingersAreIgnoredAndTheHeldObjectStaysHeld) {
  Node* n = probeAt({0, 0});
  auto* probe = n->getComponent<MoveProbe>();
  Open();
  frame();
  input.injectTouchBegin(0, toScreen({0, 0}));
  frame();
  ASSERT_EQ(probe->selects, 1);
  input.injectTouchBegin(1, toScreen({5, 5}));
  frame();
  // Finger 0 moves 40 pixels, or 2 units, which would be a plain drag if it were alone on the
  // screen.
  input.injectTouchMove(0, toScreen({2, 0}));
  input.injectTouchMove(1, toScreen({6, 5}));
  frame();
  EXPECT_TRUE(probe->drags.empty());
  // No end call may reach the probe either: the second finger pauses the drag without letting go
  // of the object.
  EXPECT_EQ(probe->ends, 0);
  EXPECT_EQ(editor->blockHolder(), static_cast<IClickableToMoveBlock*>(probe));
  EXPECT_EQ(n->position2(), (Vec2{0, 0}));
}

TEST_F(EditorTest, ATouchOnTheCloseButtonPicksNothingBehindIt) {
  Node* closeButton = find("closeSetBlockButton");
  Open();
  frame();
  // The probe sits at the world point under the button's centre, so a press that got through the
  // UI would be right on top of it and raise `selects`.
  Node* n = probeAt(toWorld(UiSystem::centreOf(closeButton)));
  auto* probe = n->getComponent<MoveProbe>();
  frame();
  click(closeButton);
  EXPECT_EQ(probe->selects, 0);
  EXPECT_FALSE(editor->isOpen());
}

}  // namespace
