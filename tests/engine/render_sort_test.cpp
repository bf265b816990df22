// One draw order for every world item: sorting layer, order in layer, larger depth
// first, then creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ThickLine.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

// Creates one node per table row, in table order, with mixed kinds of drawable, and compares the
// names from RenderWorld::sorted() with a hand-made order. The same items are then changed and
// sorted again, so a stale order would show. Sprite renderers without a picture take part as well,
// since sorting does not depend on having something to draw.
TEST(RenderSort, LayerThenOrderThenDepthThenCreation) {
  Scene scene;
  RoutineScheduler routines;
  // The expected lists rest on Background, Default, Actors being in this order, so the test stops
  // here if they are not.
  ASSERT_LT(SortingLayers::index("Background"), SortingLayers::index("Default"));
  ASSERT_LT(SortingLayers::index("Default"), SortingLayers::index("Actors"));
  struct Item {
    const char* name;
    const char* layer;
    int order;
    float z;
    int kind;  // 0 sprite, 1 particles, 2 line, 3 thick line (always on top)
  } items[] = {
      {"top", "Background", -50, 5, 3},      {"actor", "Actors", -10, 0, 0},
      {"near", "Default", 3, -0.2f, 1},      {"far", "Default", 3, 0.3f, 0},
      {"mid", "Default", 3, 0, 0},           {"mid2", "Default", 3, 0, 2},
      {"low", "Default", -1, -5, 0},         {"back", "Background", 100, 0, 1},
  };
  for (const Item& it : items) {
    Node* n = scene.createNode(it.name);
    n->setLocalPosition(Vec3(0, 0, it.z));
    Drawable* d = nullptr;
    switch (it.kind) {
      case 0: d = n->addComponent<SpriteRenderer>(); break;
      case 1: d = n->addComponent<ParticleSystem>(); break;
      case 2: d = n->addComponent<LineRenderer>(); break;
      default: d = n->addComponent<ThickLine>(); break;
    }
    d->setSortingLayer(it.layer);
    d->setOrderInLayer(it.order);
  }
  std::vector<std::string> got;
  for (Drawable* d : RenderWorld::sorted()) got.push_back(d->node()->name());
  // Each key decides only when those before it tie: "back" leads despite order 100, "low" precedes
  // "far" despite its z of -5, and "mid" precedes "mid2" by creation alone. "top" ends the list
  // although its layer and order would put it first.
  EXPECT_EQ(got, (std::vector<std::string>{"back", "low", "far", "mid", "mid2", "near", "actor", "top"}));

  // Order changed at run time; creation order survives re-activation.
  scene.find("far")->getComponent<Drawable>()->setOrderInLayer(4);
  scene.find("mid")->setActive(false);
  // Coming back must not count as a new creation, or "mid" would land behind "mid2".
  scene.find("mid")->setActive(true);
  got.clear();
  for (Drawable* d : RenderWorld::sorted()) got.push_back(d->node()->name());
  EXPECT_EQ(got, (std::vector<std::string>{"back", "low", "mid", "mid2", "near", "far", "actor", "top"}));

  // Inactive items are not drawn.
  scene.find("actor")->setActive(false);
  EXPECT_EQ(RenderWorld::sorted().size(), 7u);
}
