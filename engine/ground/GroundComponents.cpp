/*
 * Registers DestructibleSprite with the component system, so that its authored fields and its
 * sorting settings can be reached by name.
 */
#include "engine/ground/GroundComponents.h"

#include "engine/ground/DestructibleSprite.h"
#include "engine/scene/ComponentType.h"

namespace engine {

void registerGroundComponents() {
  // The flag is set before the registration runs, so a second call returns at once.
  static bool done = false;
  if (done) return;
  done = true;
  registerComponent<DestructibleSprite>("DestructibleSprite", [](FieldTable<DestructibleSprite>& f) {
    f.add("sprite", &DestructibleSprite::sprite);
    f.add("size", &DestructibleSprite::size);
    f.add("tileSize", &DestructibleSprite::tileSize);
    f.add("fillColor", &DestructibleSprite::fillColor);
    f.add("rimWidth", &DestructibleSprite::rimWidth);
    f.add("needsCollider", &DestructibleSprite::needsCollider);
    // The sorting values go through getter and setter pairs, because the component offers them as
    // methods and not as members.
    f.addAccessor<std::string>(
        "sortingLayer", [](const DestructibleSprite& d) { return d.sortingLayerName(); },
        [](DestructibleSprite& d, const std::string& name) { d.setSortingLayer(name); });
    f.addAccessor<int>(
        "orderInLayer", [](const DestructibleSprite& d) { return d.orderInLayer(); },
        [](DestructibleSprite& d, const int& v) { d.setOrderInLayer(v); });
  });
}

}  // namespace engine
