// UI toolkit: layout across window shapes, hit order, click rules, value widgets,
// grids, drawing order and looks, copies and templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/UiComponents.h"

using namespace engine;

namespace {

// Keeps each draw call in the order it arrives, so a test can check drawing order, shape kind and
// tint without a rendering surface. Sprites, corner radii, line end points and text alignment are
// not recorded.
struct RecordingPainter : Painter {
  struct Call {
    std::string kind;
    RectPx rect;
    Color color;
    // Filled by text() and left empty for every other kind.
    std::string text;
  };
  std::vector<Call> calls;
  // The same size SetUp gives the UI system, so painter and layout agree on the window.
  Vec2 screen{1820, 1080};

  void sprite(const Sprite*, const RectPx& r, Color c, float) override { calls.push_back({"sprite", r, c, ""}); }
  void slicedSprite(const Sprite*, const RectPx& r, Color c, float) override { calls.push_back({"sliced", r, c, ""}); }
  void rect(const RectPx& r, Color c) override { calls.push_back({"rect", r, c, ""}); }
  void roundedRect(const RectPx& r, float, Color c) override { calls.push_back({"rounded", r, c, ""}); }
  void line(Vec2, Vec2, float, Color c) override { calls.push_back({"line", {}, c, ""}); }
  void text(const std::string& s, const RectPx& r, float, Color c, TextAlign, bool) override {
    calls.push_back({"text", r, c, s});
  }
  // A fixed metric that needs no font: each byte is half the size wide, so "Go" at size 20
  // measures 20 x 20.
  Vec2 measureText(const std::string& s, float size, bool) override { return {size * 0.5f * s.size(), size}; }
  Vec2 screenSize() const override { return screen; }
};

// The UI system comes from current() and not from the fixture, so its state can outlive one test.
// It is therefore reset both before and after each test, while the scene belongs to the fixture.
struct UiFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  UiSystem& ui = UiSystem::current();

  void SetUp() override {
    registerUiComponents();
    ui.reset();
    // At a height of 1080 the canvas scale is 1, so in tests that keep this size reference units
    // and pixels are the same numbers.
    ui.setScreenSize({1820, 1080});
  }
  void TearDown() override {
    // The UI is reset while the nodes still exist, and only then is the scene emptied.
    ui.reset();
    scene.clear();
  }

  Node* canvas(const std::string& name = "UI", int sortOrder = 0) {
    Node* n = scene.createNode(name);
    n->addComponent<Canvas>()->sortOrder = sortOrder;
    return n;
  }
  // A node with a rectangle: anchors, pivot, anchored position and size (reference units).
  Node* rect(const std::string& name, Node* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    Node* n = scene.createNode(name, parent);
    auto* rt = n->addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    // Where the anchors meet, this is the size itself. Where they are apart, it is added to the
    // span between them: -40 across a parent 1820 wide gives 1780.
    rt->sizeDelta = size;
    return n;
  }
  // A fixed-size node centred at `centre` from the canvas's bottom-left corner.
  Node* at(const std::string& name, Node* parent, Vec2 centre, Vec2 size = {100, 100}) {
    // Both anchors sit on the parent's bottom-left corner and the pivot is the middle, so {200,
    // 200} with the default size covers 150 to 250 on both axes. Under a 100 x 100 button, {50,
    // 50} is the button's centre.
    return rect(name, parent, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
  }
  Button* button(const std::string& name, Node* parent, Vec2 centre, int* clicks = nullptr) {
    auto* b = at(name, parent, centre)->addComponent<Button>();
    // The handler keeps the pointer, so the counter must live as long as the button can be
    // clicked. Without a counter the button has no listeners.
    if (clicks) b->onClick.add([clicks] { ++*clicks; });
    return b;
  }
};

// Compares each side on its own within a hundredth of a pixel, since scaled layouts rarely land on
// exact floats; `what` names the rectangle in a failure.
void expectRect(const RectPx& r, float x, float y, float w, float h, const char* what) {
  EXPECT_NEAR(r.x, x, 0.01f) << what;
  EXPECT_NEAR(r.y, y, 0.01f) << what;
  EXPECT_NEAR(r.w, w, 0.01f) << what;
  EXPECT_NEAR(r.h, h, 0.01f) << what;
}

}  // namespace

// The nodes are built once and read again after each window change, so the expected values come
// from the anchors alone. Each offset and size in reference units is multiplied by the canvas
// scale.
TEST_F(UiFixture, AnchorsAndPivotFollowTheWindowShape) {
  Node* root = canvas();
  Node* corner = rect("corner", root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
  Node* origin = rect("origin", root, {0, 0}, {0, 0}, {0, 0}, {20, 20}, {200, 100});
  Node* panel = rect("panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  Node* inner = rect("inner", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {10, 10});

  const Vec2 screens[] = {{1820, 1080}, {1024, 768}, {1080, 2340}};  // 16:9, 4:3, 9:19.5
  for (Vec2 screen : screens) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    ui.setScreenSize(screen);
    // 1024 x 768 gives about 0.711 and 1080 x 2340 about 2.167; the window's width plays no part.
    float W = screen.x, H = screen.y, s = H / 1080;  // match height
    EXPECT_NEAR(root->getComponent<Canvas>()->scaleFactor(), s, 1e-5f);

    RectPx c = RectTransform::of(corner)->worldRect();
    // The pivot is the top-right corner, held 20 units in from the window's corner. The left edge
    // is then 20 + 200 units from the right side and the bottom edge 20 + 100 from the top: 1600
    // and 960 at 1820 x 1080.
    expectRect(c, W - 220 * s, H - 120 * s, 200 * s, 100 * s, "top-right corner");
    EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.w <= W && c.y + c.h <= H) << "corner button leaves the screen";
    expectRect(RectTransform::of(origin)->worldRect(), 20 * s, 20 * s, 200 * s, 100 * s, "bottom-left corner");
    // A size of -40 around a centred pivot leaves 20 units free on every side.
    expectRect(RectTransform::of(panel)->worldRect(), 20 * s, 20 * s, W - 40 * s, H - 40 * s, "stretched panel");
    // At 1024 x 768 the canvas is 1024 / 0.711 = 1440 units wide, so the panel is 1400.
    EXPECT_NEAR(RectTransform::of(panel)->width(), W / s - 40, 0.01f) << "local size is in reference units";
    // The zero pivot puts the bottom-left corner of `inner` on the panel's centre, which is also
    // the window's centre because the panel's margins are equal.
    expectRect(RectTransform::of(inner)->worldRect(), W / 2, H / 2, 10 * s, 10 * s, "pivot at the parent's centre");
    EXPECT_NEAR(inner->position2().x, W / 2, 0.01f) << "a UI node's world position is in pixels";
  }
}

// Changes made through the node, through RectTransform and through the window size all have to end
// in the same anchored layout. No draw or update runs here, so each read must bring the layout up
// to date itself.
TEST_F(UiFixture, LayoutIsCurrentWhenReadAndKeepsMovesMadeOnTheNode) {
  Node* root = canvas();
  Node* n = rect("cover", root, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
  RectTransform* rt = RectTransform::of(n);
  // 1820 - 20 - 200, at scale 1.
  EXPECT_NEAR(rt->worldRect().x, 1600, 0.01f);

  // A tween moving local x; the offset survives a later window change.
  n->setLocalPosition(n->localPosition() + Vec3(30, 0, 0));
  EXPECT_NEAR(rt->worldRect().x, 1630, 0.01f);
  ui.setScreenSize({1080, 2340});
  float s = 2340.0f / 1080;
  // The offset from the right edge is now -20 + 30 = 10, so the left edge is 1080 + (10 - 200) *
  // s, about 668.3.
  EXPECT_NEAR(rt->worldRect().x, 1080 - 190 * s, 0.01f) << "no draw needed: read brings the layout up to date";
  // The move made on the node has been folded into the anchored position, which is why it survives
  // the new window size.
  EXPECT_NEAR(rt->anchoredPosition.x, 10, 1e-4f);

  // Takes pixels and places the pivot, here the top-right corner, not the rectangle's centre.
  rt->setWorldPosition({500, 400});
  EXPECT_NEAR(n->position2().x, 500, 1e-3f);
  EXPECT_NEAR(rt->worldPosition().y, 400, 1e-3f);
  // Goes to another window shape and back; returning to the same size must give the same pixels,
  // with no drift from the conversions.
  ui.setScreenSize({1820, 1080});
  ui.setScreenSize({1080, 2340});
  EXPECT_NEAR(rt->worldPosition().x, 500, 1e-3f) << "the placement is kept relative to the anchors";

  rt->setSize({300, 50});
  EXPECT_EQ(rt->size(), Vec2(300, 50));
  n->setLocalScale(2);
  // 300 units, doubled by the node's scale, then multiplied by the canvas scale: 1300 pixels.
  EXPECT_NEAR(rt->worldRect().w, 600 * s, 0.01f) << "local scale comes from the node";

  // The anchors span the parent's width, so a size set here is kept as a difference from that
  // width. The canvas is 1080 / s = 498.5 units wide at this point, so 400 is stored as about
  // -98.5; at 1820 the bar becomes about 1721.5.
  Node* stretched = rect("bar", root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80});
  RectTransform::of(stretched)->setSize({400, 80});
  ui.setScreenSize({1820, 1080});
  EXPECT_NEAR(RectTransform::of(stretched)->width(), 400 + 1820 - 1080 / s, 0.05f) << "still stretches with its parent";
}

// Three elements share one point, and each step removes or reorders the current winner so that the
// next one shows. Canvas order is compared first, then sibling order inside a canvas.
TEST_F(UiFixture, HitsGoToTheTopmostVisibleElement) {
  Node* low = canvas("low", 0);
  Node* high = canvas("high", 5);
  Node* cover = at("cover", high, {500, 500}, {300, 300});
  cover->addComponent<Panel>();
  // Both buttons have the same parent and the same rectangle, so only their sibling order tells
  // them apart.
  Node* under = button("under", low, {500, 500})->node();
  Node* over = button("over", low, {500, 500})->node();
  const Vec2 p{500, 500};

  EXPECT_EQ(ui.hitTest(p), cover) << "higher sortOrder first, whatever the creation order";
  // Written straight to the field: the next hit test must see the new order without any call to
  // re-sort.
  high->getComponent<Canvas>()->sortOrder = -1;
  EXPECT_EQ(ui.hitTest(p), over) << "last sibling on top";
  // Moving `over` to the front of the sibling list leaves `under` last, and the last sibling wins.
  over->setSiblingIndex(0);
  EXPECT_EQ(ui.hitTest(p), under);
  under->setActive(false);
  EXPECT_EQ(ui.hitTest(p), over) << "a hidden node never hits";
  // The node stays active; only its Button is switched off, and that is enough for the hit to fall
  // through to the lower canvas.
  over->getComponent<Button>()->setEnabled(false);
  EXPECT_EQ(ui.hitTest(p), cover) << "a disabled element takes no hits";
  cover->getComponent<Panel>()->hide();
  // `under` is inactive, `over` is disabled and `cover` is hidden, so nothing is left to hit.
  EXPECT_EQ(ui.hitTest(p), nullptr);

  // Children of a button: a label lets the pointer through, an icon catches it for the button.
  under->setActive(true);
  Node* label = at("label", under, {50, 50});
  label->addComponent<Text>()->text = "Play";
  // The label covers the point too, yet the hit goes to the button beneath it.
  EXPECT_EQ(ui.hitTest(p), under);
  Node* icon = at("icon", under, {50, 50});
  icon->addComponent<Image>();
  EXPECT_EQ(ui.hitTest(p), icon);
  // The hit itself is the icon's node; controlAt goes on from there to the Button on its parent.
  EXPECT_EQ(ui.controlAt(p), under->getComponent<Button>());
}

// Each case replays a list of pointer steps on a fresh pair of buttons and compares both click
// counts. A click needs the press and the release on the same button, with that button still
// visible, interactable and not cancelled in between.
TEST_F(UiFixture, ClickFiresOnlyOnReleaseOverThePressedButton) {
  // Cancel, HideA and DisableA ignore the step's place, so their `where` is only a filler.
  enum Op { Down, Move, Up, Cancel, HideA, DisableA };
  enum Where { A, B, Empty };
  struct Step {
    Op op;
    Where where;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int clicksA, clicksB;
  };
  const std::vector<Case> cases = {
      {"press and release on A", {{Down, A}, {Up, A}}, 1, 0},
      {"release on another button", {{Down, A}, {Up, B}}, 0, 0},
      {"drag off and back before release", {{Down, A}, {Move, B}, {Move, A}, {Up, A}}, 1, 0},
      {"press outside, release on A", {{Down, Empty}, {Up, A}}, 0, 0},
      {"cancelled touch", {{Down, A}, {Cancel, A}, {Up, A}}, 0, 0},
      {"A hidden before release", {{Down, A}, {HideA, A}, {Up, A}}, 0, 0},
      {"A not interactable", {{DisableA, A}, {Down, A}, {Up, A}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops a press left over from the case before, and the scene is then emptied so that old
    // buttons do not lie under the new ones.
    ui.reset();
    scene.clear();
    Node* root = canvas();
    int clicksA = 0, clicksB = 0;
    Button* a = button("A", root, {200, 200}, &clicksA);
    button("B", root, {400, 200}, &clicksB);
    // Indexed by Where, so the order must stay A, B, Empty. A covers x 150 to 250 and B 350 to
    // 450, so no point touches both.
    const Vec2 points[] = {{200, 200}, {400, 200}, {900, 900}};
    for (const Step& s : c.steps) {
      Vec2 p = points[s.where];
      switch (s.op) {
        case Down: ui.pointerDown(p); break;
        case Move: ui.pointerMove(p); break;
        case Up: ui.pointerUp(p); break;
        case Cancel: ui.pointerCancel(); break;
        case HideA: a->node()->setActive(false); break;
        case DisableA: a->interactable = false; break;
      }
    }
    EXPECT_EQ(clicksA, c.clicksA);
    EXPECT_EQ(clicksB, c.clicksB);
  }
}

// The elements stand apart on the x axis, so each query can meet only one of them and the answer
// depends on that element's own settings.
TEST_F(UiFixture, OverUiCountsEveryVisibleElementThatTakesHits) {
  Node* root = canvas();
  Node* panel = at("panel", root, {300, 300}, {200, 200});
  panel->addComponent<Panel>();
  Node* label = at("label", root, {800, 300});
  label->addComponent<Text>()->text = "score";
  Node* picture = at("picture", root, {1200, 300});
  Image* image = picture->addComponent<Image>();
  Node* frame = at("frame", root, {1600, 300});
  Panel* bare = frame->addComponent<Panel>();
  bare->background = false;

  EXPECT_TRUE(ui.isOverUi({300, 300})) << "a panel with no button";
  // The panel ends at y = 400.
  EXPECT_FALSE(ui.isOverUi({300, 500})) << "outside everything";
  EXPECT_FALSE(ui.isOverUi({800, 300})) << "text does not take hits by default";
  EXPECT_TRUE(ui.isOverUi({1200, 300}));
  image->raycastTarget = false;
  EXPECT_FALSE(ui.isOverUi({1200, 300}));
  EXPECT_FALSE(ui.isOverUi({1600, 300})) << "a panel without background";
  // The background stays off: raycastTarget alone is enough to make the panel take hits.
  bare->raycastTarget = true;
  EXPECT_TRUE(ui.isOverUi({1600, 300}));
  panel->setActive(false);
  EXPECT_FALSE(ui.isOverUi({300, 300})) << "hidden";
}

// Programmatic changes notify unless told not to, and pointer changes go through the same
// listeners. The recorded values therefore show both how often and with what value a widget
// reported.
TEST_F(UiFixture, SliderAndToggleNotifyOnlyWhenAsked) {
  Node* root = canvas();
  // Built-in slider look: 400 x 40 with the knob travelling between x = 220 and 580.
  Slider* slider = at("volume", root, {400, 300}, {400, 40})->addComponent<Slider>();
  std::vector<float> values;
  slider->onValueChanged.add([&](float v) { values.push_back(v); });
  slider->setValue(0.25f, false);
  EXPECT_TRUE(values.empty());
  slider->setValue(0.5f);
  slider->setValue(0.5f);
  slider->setValue(7);
  // The silent 0.25 is missing, the second 0.5 changed nothing, and 7 was clamped to 1.
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f})) << "notified once per change, clamped";

  values.clear();
  // (310 - 220) / 360 = 0.25, where 360 is the length of the knob's travel.
  ui.pointerDown({310, 300});  // on the track, left of the knob: jumps there
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  ui.pointerMove({400, 300});
  ui.pointerMove({1000, 900});  // dragging keeps going outside the slider
  ui.pointerUp({1000, 900});
  // One for the jump and one for each move; the release happens at the last position and adds
  // nothing.
  EXPECT_EQ(values.size(), 3u);
  // x = 400 is the middle of the travel.
  EXPECT_NEAR(values[1], 0.5f, 1e-4f);
  EXPECT_EQ(slider->value(), 1.0f);

  // The press is 10 pixels left of the knob's centre, and that distance is kept during the drag.
  ui.pointerDown({570, 300});  // grabbing the knob (at 580) does not jump
  EXPECT_EQ(slider->value(), 1.0f);
  ui.pointerMove({480, 300});
  ui.pointerUp({480, 300});
  // The knob's centre is at 480 + 10 = 490, so the value is (490 - 220) / 360 = 0.75.
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);

  Toggle* toggle = at("fire", root, {400, 600})->addComponent<Toggle>();
  std::vector<bool> states;
  toggle->onValueChanged.add([&](bool on) { states.push_back(on); });
  toggle->setIsOn(true, false);
  EXPECT_TRUE(states.empty());
  ui.pointerDown({400, 600});
  ui.pointerUp({400, 600});
  // The silent call above had switched it on, so the click switches it off.
  EXPECT_FALSE(toggle->isOn());
  toggle->setIsOn(true);
  // The first change was silent, so only the click and the last call are recorded.
  EXPECT_EQ(states, (std::vector<bool>{false, true}));

  Node* check = at("check", toggle->node(), {50, 50}, {40, 40});
  toggle->checkmark = check;
  // Leaving out the notification must not leave out the look: the checkmark node still follows the
  // state.
  toggle->setIsOn(false, false);
  EXPECT_FALSE(check->activeSelf()) << "the checkmark shows the state";
}

// Expected places are worked out from the grid's top-left corner inside its padding. Field changes
// are made directly and must show at the next read.
TEST_F(UiFixture, GridPlacesActiveChildrenInOrder) {
  Node* root = canvas();
  Node* gridNode = rect("grid", root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 500});
  auto* grid = gridNode->addComponent<GridLayout>();
  grid->cellSize = {100, 50};
  grid->spacing = {10, 20};
  grid->padding = {5, 5};
  grid->columns = 2;
  std::vector<Node*> cells;
  // The cells start with no size of their own; cellSize supplies it.
  for (int i = 0; i < 5; ++i) cells.push_back(rect("cell" + std::to_string(i), gridNode, {}, {}, {0.5f, 0.5f}, {}, {}));

  // Grid top-left is (100, 600); cell i sits at column i % 2, row i / 2.
  auto expectCell = [&](Node* n, int col, int row) {
    // One column is 100 + 10 wide and one row 50 + 20 high. Rows go down from the top, so cell 4
    // in row 2 has its bottom edge at 600 - 5 - 140 - 50 = 405.
    expectRect(RectTransform::of(n)->worldRect(), 105 + col * 110.0f, 600 - 5 - row * 70.0f - 50, 100, 50,
               n->name().c_str());
  };
  expectCell(cells[0], 0, 0);
  expectCell(cells[1], 1, 0);
  expectCell(cells[4], 0, 2);
  // Hidden children leave no gap: cell 2 moves to place 1, and cell 4 to place 3, which is column
  // 1 of row 1.
  cells[1]->setActive(false);
  expectCell(cells[2], 1, 0);
  expectCell(cells[4], 1, 1);

  grid->setCellSize({50, 50});
  grid->alignment = GridAlignment::UpperCenter;
  // Two columns of 50 + 10 spacing = 110 wide, centred in 390: 145 from the padding edge.
  EXPECT_NEAR(RectTransform::of(cells[0])->worldRect().x, 100 + 5 + 140, 0.01f);
  EXPECT_EQ(RectTransform::of(cells[3])->size(), Vec2(50, 50));
  grid->columns = 0;
  grid->alignment = GridAlignment::UpperLeft;
  // Six cells need 6 * 50 + 5 * 10 = 350 of the 390 inside the padding, and a seventh would need
  // 410. Cell 1 is still hidden, so cell 4 is the fourth shown and lands in column 3.
  EXPECT_NEAR(RectTransform::of(cells[4])->worldRect().x, 105 + 3 * 60, 0.01f) << "no column count: as many as fit the width";
}

// The recorded calls stand for what is on screen: later calls cover earlier ones. The same scene
// is drawn again after each state change, so index 1 is the button every time.
TEST_F(UiFixture, DrawsInSiblingAndSortOrderWithBuiltInLooks) {
  // Created first but sorted last, so its panel has to be drawn after everything in `main`.
  Node* top = canvas("top", 3);
  Node* root = canvas("main", 0);
  at("first", root, {100, 100})->addComponent<Image>()->color = Color::red();
  Button* b = button("second", root, {300, 100});
  Node* hidden = at("hidden", root, {500, 100});
  hidden->addComponent<Image>();
  hidden->setActive(false);
  Text* label = at("label", b->node(), {50, 50})->addComponent<Text>();
  label->text = "Go";
  at("overlay", top, {100, 100})->addComponent<Panel>();

  RecordingPainter p;
  ui.draw(p);
  std::vector<std::string> kinds;
  for (auto& c : p.calls) kinds.push_back(c.kind);
  // A plain Image gives "rect", a Button without an Image "rounded", then its label, then the
  // overlay panel. The hidden image adds no call.
  EXPECT_EQ(kinds, (std::vector<std::string>{"rect", "rounded", "text", "rounded"}));
  // Stops the test here if the count is wrong, because the checks below index into the list.
  ASSERT_EQ(p.calls.size(), 4u);
  EXPECT_EQ(p.calls[0].color, Color::red());
  EXPECT_EQ(p.calls[2].text, "Go");
  Color normal = p.calls[1].color;

  ui.pointerDown({300, 100});
  // The painter only appends, so the old calls must go before each new draw.
  p.calls.clear();
  ui.draw(p);
  EXPECT_LT(p.calls[1].color.r, normal.r) << "pressed darkens";
  // Ends the press first, so that the colour below comes from the disabled state alone.
  ui.pointerCancel();
  b->interactable = false;
  p.calls.clear();
  ui.draw(p);
  Color off = p.calls[1].color;
  EXPECT_NEAR(off.r, off.g, 1e-5f) << "disabled is grey";
  EXPECT_NEAR(off.g, off.b, 1e-5f);

  // With an Image on the button, the image takes the tint instead.
  Image* bg = b->node()->addComponent<Image>();
  b->interactable = true;
  ui.pointerDown({300, 100});
  p.calls.clear();
  ui.draw(p);
  // The image is now the button's only shape; the built-in rounded one is no longer drawn.
  EXPECT_EQ(p.calls[1].kind, "rect");
  // The image is white, so any tint that darkens it shows as a red value below 1.
  EXPECT_LT(p.calls[1].color.r, 1.0f);
  // The tint is worked into the drawn colour and is not written back to the component.
  EXPECT_EQ(bg->color, Color::white()) << "the authored colour is kept";
}

// A listener added in code belongs to one live button, while its fields are part of what is
// authored. The clone must take the second and leave the first, and the source must keep both.
TEST_F(UiFixture, CopiesOfALiveButtonStartWithoutRunTimeHandlers) {
  Node* root = canvas();
  int clicks = 0;
  Button* source = button("skill", root, {200, 200}, &clicks);
  source->pressedTint = Color::red();
  Node* copyNode = cloneNode(source->node(), root);
  Button* copy = copyNode->getComponent<Button>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->onClick.listenerCount(), 0u);
  EXPECT_EQ(copy->pressedTint, Color::red()) << "authored fields are copied";
  EXPECT_EQ(source->onClick.listenerCount(), 1u);

  copy->invoke();
  // The copy has the same rectangle and is a later sibling, so it takes the click; a count above 0
  // would mean that the source was reached.
  ui.pointerDown({200, 200});  // the copy sits on top of the source
  ui.pointerUp({200, 200});
  EXPECT_EQ(clicks, 0);
  source->invoke();
  EXPECT_EQ(clicks, 1);

  // This handler swaps the whole list while that list is being run. The first invoke still calls
  // the original counter (1 to 2) but not the new handler; the second calls only the new one (2 to
  // 12).
  source->onClick.add([&] { source->removeAllListeners(); source->addListener([&] { clicks += 10; }); });
  source->invoke();
  EXPECT_EQ(clicks, 2) << "handlers replaced during a click apply from the next one";
  source->invoke();
  EXPECT_EQ(clicks, 12);
}

// Touches are injected into Input and reach the widgets through ui.update(), which also answers
// whether a touch is over the UI.
TEST_F(UiFixture, UpdateRoutesInputsFirstTouchAndAnswersOverUi) {
  Input input;
  Node* root = canvas();
  int clicks = 0;
  button("Reset", root, {200, 200}, &clicks);
  at("bar", root, {900, 200}, {300, 100})->addComponent<Panel>();
  auto frame = [&] {
    // Injected touches become the current frame's input here, so this has to run before the UI
    // update.
    input.beginFrame();
    ui.update();
  };

  // Press and release inside one frame still arrive as two frames.
  input.injectTouchBegin(0, {200, 200});
  input.injectTouchEnd(0, {200, 200});
  frame();
  // The first frame delivers only the press; the release is held for the next frame, where the
  // click fires.
  EXPECT_EQ(clicks, 0);
  frame();
  EXPECT_EQ(clicks, 1);

  input.injectTouchBegin(0, {200, 200});
  frame();
  input.injectTouchMove(0, {900, 200});
  frame();
  input.injectTouchEnd(0, {900, 200});
  frame();
  EXPECT_EQ(clicks, 1) << "released over the panel, not the button";

  input.injectTouchBegin(0, {900, 200});
  frame();
  EXPECT_TRUE(input.isPointerOverUi(0)) << "a panel without a button is UI";
  EXPECT_TRUE(input.touch(0).beganOverUi);
  // y = 600 is above the bar, which ends at 250. Unlike beganOverUi, this answer follows where the
  // touch is now.
  input.injectTouchMove(0, {900, 600});
  frame();
  EXPECT_FALSE(input.isPointerOverUi(0));
  input.injectTouchEnd(0, {900, 600});
  frame();
}

// pressControl only queues the press. One update then presses and the next releases, so the
// pressed look can be seen between them, as with a real touch.
TEST_F(UiFixture, SimulatedPressClicksOverTwoUpdates) {
  Node* root = canvas();
  int clicks = 0;
  Button* b = button("Play", root, {900, 500}, &clicks);
  EXPECT_TRUE(ui.pressControl(b->node()));
  ui.update();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(b->pressedLook());
  ui.update();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui.pressPending());

  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  b->node()->setActive(false);
  EXPECT_FALSE(ui.pressControl(b->node()));
  // The canvas node carries no control, so there is nothing to press.
  EXPECT_FALSE(ui.pressControl(root));
  // The sink refers to the local `lines`, so it must be taken out before the test ends.
  setLogSink({});
  // Each refused press, on the hidden button and on the canvas, writes one line.
  EXPECT_EQ(lines.size(), 2u);
}

// Widget fields are set from JSON by name, with enums written as words. An unknown word must
// refuse the whole template, not fall back to a default.
TEST_F(UiFixture, TemplatesAuthorWidgetsByFieldName) {
  auto t = Template::parse(R"({"name": "Menu", "components": [{"type": "Canvas", "scaleMode": "expand"}],
    "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 120]},
        {"type": "Text", "text": "Settings", "alignment": "left", "fontSize": 48}]},
      {"name": "Effects", "components": [{"type": "RectTransform"}, {"type": "Toggle", "isOn": true}]},
      {"name": "Grid", "components": [{"type": "RectTransform"},
        {"type": "GridLayout", "cellSize": [200, 120], "alignment": "middleCenter"}]}]})",
                           "test/menu");
  ASSERT_NE(t, nullptr);
  Node* menu = instantiate(t.get());
  ui.setScreenSize({1080, 2340});
  // Expand takes the smaller ratio: 1080 / 1820 = 0.593 against 2340 / 1080 = 2.167.
  EXPECT_NEAR(menu->getComponent<Canvas>()->scaleFactor(), 1080.0f / 1820, 1e-5f) << "expand: the reference fits";
  EXPECT_EQ(menu->find("Title")->getComponent<Text>()->alignment, TextAlign::Left);
  // The title is stretched with no extra width, so it is as wide as the canvas: 1080 / 0.593 =
  // 1820 units.
  EXPECT_NEAR(RectTransform::of(menu->find("Title"))->width(), 1820, 0.05f);
  EXPECT_TRUE(menu->find("Effects")->getComponent<Toggle>()->isOn());
  EXPECT_EQ(menu->find("Grid")->getComponent<GridLayout>()->alignment, GridAlignment::MiddleCenter);

  std::vector<std::string> lines;
  setLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
  // "middle" is not one of the text alignments, so parsing gives null and a single log line that
  // names the field.
  auto bad = Template::parse(R"({"components": [{"type": "Text", "alignment": "middle"}]})", "test/bad");
  setLogSink({});
  EXPECT_EQ(bad, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("alignment"), std::string::npos) << lines[0];
}
