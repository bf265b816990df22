/*
 * Creates a fixed pool of cloud nodes once, then only places, shows, hides and moves them.
 * Creation fills clouds_ and lays out the first sky; each map load calls Arrange again, and
 * onUpdate drifts the active nodes. A node's active flag is what marks its cloud as shown. Without
 * sprites the pool stays empty, so the later steps have nothing to loop over.
 */
#include "game/world/CloudSky.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"

namespace Dovrel::Kestrune {

using engine::Node;

namespace {

// The ranges Arrange draws from for one depth. Density is relative to width, so a wider sky gets
// more clouds up to the pool's limit.
struct Depth {
  float minDensity, maxDensity;  // clouds per 100 world units of width
  float minY, maxY;              // world height of the cloud's centre
  float minScale, maxScale;
  float minSpeed, maxSpeed;  // at a wind strength of 1
  engine::Color tint;        // far clouds pale into the sky
};

constexpr Depth kDepths[CloudSky::DEPTHS] = {
    {2.0f, 4.5f, 26, 38, 0.9f, 1.3f, 0.12f, 0.25f, {0.86f, 0.91f, 0.98f, 0.7f}},
    {1.0f, 3.0f, 15, 30, 1.3f, 1.8f, 0.3f, 0.5f, {0.94f, 0.96f, 1.0f, 0.88f}},
    {0.2f, 1.6f, 5, 20, 1.8f, 2.5f, 0.6f, 0.9f, {1, 1, 1, 1}},
};

}  // namespace

void CloudSky::onCreate() {
  if (sprites.empty()) {
    engine::logWarn("CloudSky on '%s' has no cloud sprites; the sky stays clear", node()->name().c_str());
    return;
  }
  engine::Scene* scene = engine::Scene::currentOrNull();
  if (!scene) return;
  // All nodes are made up front, 3 times 40 = 120, and start inactive until Arrange picks the ones
  // it needs.
  for (int depth = 0; depth < DEPTHS; ++depth)
    for (int i = 0; i < MAX_PER_DEPTH; ++i) {
      Node* n = scene->createNode("cloud" + std::to_string(depth) + "_" + std::to_string(i), node());
      n->setLayer(node()->layer());
      auto* r = n->addComponent<engine::SpriteRenderer>();
      r->setSortingLayer(sortingLayer);
      r->setOrderInLayer(orderInLayer + depth);
      n->setActive(false);
      clouds_.push_back({engine::Ref<Node>(n), depth, 0});
    }
  Arrange(-1);
}

void CloudSky::onStart() {
  if (GameManager* gm = GameManager::instance.get()) {
    engine::Ref<CloudSky> self(this);
    // Registered under this object, the same key onDestroy uses to remove the handler.
    gm->onLoadMapEvent.add(this, [self] {
      GameManager* m = GameManager::instance.get();
      if (self && m) self->Arrange(m->loadingMapIndex());
    });
  }
}

void CloudSky::onDestroy() {
  if (GameManager* gm = GameManager::instance.get()) gm->onLoadMapEvent.remove(this);
}

// All choices come from one generator seeded by the index, so inserting or removing a draw changes
// what the later clouds get. The menu's -1 becomes 0 in the seed term.
void CloudSky::Arrange(int mapIndex) {
  // Its own generator: the sky must not shift the game's random draws.
  engine::Random rng(0x5c10d5u + static_cast<std::uint32_t>(mapIndex + 1) * 2654435761u);
  // Drawn once per layout, so all depths drift the same way. The sign is the side, the second
  // factor the strength.
  const float wind = (rng.range(0, 2) == 0 ? -1.0f : 1.0f) * rng.range(0.6f, 1.6f);
  const float x0 = node()->position2().x - width * 0.5f;
  for (int depth = 0; depth < DEPTHS; ++depth) {
    const Depth& d = kDepths[depth];
    const float density = rng.range(d.minDensity, d.maxDensity);
    // Adding 0.5 rounds to the nearest whole cloud: density 3 over a width of 840 gives 25.2, so
    // 25 clouds. The clamp keeps the count within the pool.
    const int count = std::clamp(static_cast<int>(density * width / 100 + 0.5f), 0, MAX_PER_DEPTH);
    int shown = 0;
    for (Cloud& c : clouds_) {
      if (c.depth != depth || !c.node) continue;
      Node* n = c.node.get();
      // Clouds beyond the count may still be active from a fuller sky and must be hidden. This
      // test also keeps a count of 0 from reaching the division below.
      if (shown >= count) {
        n->setActive(false);
        continue;
      }
      // Spread along the width in equal slots, each cloud somewhere in its own.
      const float slot = width / static_cast<float>(count);
      // Keeping to the middle of the slot leaves neighbouring centres at least a fifth of a slot
      // apart: 25 clouds over 840 units have slots of 33.6, so 6.72 units.
      const float x = x0 + slot * (static_cast<float>(shown) + rng.range(0.1f, 0.9f));
      n->setPosition(engine::Vec2{x, rng.range(d.minY, d.maxY)});
      const float scale = rng.range(d.minScale, d.maxScale);
      n->setLocalScale(engine::Vec3(scale, scale, 1));
      auto* r = n->getComponent<engine::SpriteRenderer>();
      r->setSprite(sprites[static_cast<size_t>(rng.range(0, static_cast<int>(sprites.size())))]);
      r->color = d.tint;
      c.speed = wind * rng.range(d.minSpeed, d.maxSpeed);
      n->setActive(true);
      ++shown;
    }
  }
}

// The pointers lead into clouds_, which grows only in onCreate, so they hold while this component
// lives.
std::vector<const CloudSky::Cloud*> CloudSky::Shown() const {
  std::vector<const Cloud*> out;
  for (const Cloud& c : clouds_)
    if (c.node && c.node->activeSelf()) out.push_back(&c);
  return out;
}

void CloudSky::onUpdate() {
  const float dt = engine::time().deltaTime();
  if (dt <= 0) return;
  // Worked out every frame from the node's position, so the band follows the node if it moves.
  const float lo = node()->position2().x - width * 0.5f, hi = lo + width;
  for (Cloud& c : clouds_) {
    Node* n = c.node.get();
    if (!n || !n->activeSelf()) continue;
    engine::Vec2 p = n->position2();
    p.x += c.speed * dt;
    // Shifting by the full width keeps the overshoot: with a band from -420 to 420, a cloud at 421
    // reappears at -419.
    if (p.x > hi) p.x -= width;
    if (p.x < lo) p.x += width;
    n->setPosition(p);
  }
}

KESTRUNE_COMPONENT(CloudSky, "CloudSky", f.add("sprites", &CloudSky::sprites); f.add("width", &CloudSky::width);
                   f.add("sortingLayer", &CloudSky::sortingLayer); f.add("orderInLayer", &CloudSky::orderInLayer));

}  // namespace Dovrel::Kestrune
