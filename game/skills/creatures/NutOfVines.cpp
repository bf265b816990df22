/*
 * Collects the nut's roots once at creation and gives them a new random look at each
 * RootSpearAround call, so a reused nut differs from its last planting.
 */
#include "game/skills/creatures/NutOfVines.h"

#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "game/core/HelperFuction.h"

namespace Dovrel::Kestrune {

void NutOfVines::onCreate() {
  if (engine::Node* parent = HelperFuction::FindFirstChildWithName(node(), "rootParent"))
    for (engine::Node* c : parent->children()) roots.emplace_back(c);
  if (engine::Node* sprite = HelperFuction::FindFirstChildWithName(node(), "mainSprite"))
    mainSprite = sprite->getComponent<engine::SpriteRenderer>();
}

void NutOfVines::RootSpearAround() {
  auto& rng = engine::random();
  for (auto& root : roots) {
    engine::Node* r = root.get();
    if (!r) continue;
    engine::Vec3 e = r->localEuler();
    // The turn is added to the present angle, whereas the scale below replaces the old one and so
    // cannot drift over repeated plantings.
    r->setLocalEuler(engine::Vec3(e.x, e.y, e.z + rng.range(0.0f, 360.0f)));
    r->setLocalScale(rng.range(0.9f, 1.75f));
  }
}

KESTRUNE_COMPONENT(NutOfVines, "NutOfVines");

}  // namespace Dovrel::Kestrune
