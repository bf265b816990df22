/*
 * Lays a few UI images along a drag to show where a weapon points. Find collects the images once
 * and has to run first; with an empty list the other methods do nothing. Place can then be called
 * every frame, as it derives all positions from its arguments and keeps no state.
 */
#include "game/skills/military/AimArrows.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void AimArrows::Find(const char* owner) {
  directionImages.clear();
  engine::Scene* scene = engine::Scene::currentOrNull();
  engine::Node* arrow = scene ? scene->find("DirectionArrow") : nullptr;
  if (!arrow) {
    engine::logWarn("%s: no \"DirectionArrow\" in the in-game UI; the drag shows no aim arrow", owner);
    return;
  }
  for (engine::Node* c : arrow->children()) directionImages.emplace_back(c);
}

void AimArrows::ShowDirectionImages() {
  if (directionImages.empty()) return;
  // The images are children of one element, so activating the first one's parent is enough for all
  // of them.
  if (engine::Node* parent = directionImages.front()->parent()) parent->setActive(true);
  for (auto& image : directionImages)
    if (image) image->setActive(true);
}

void AimArrows::HideDirectionImages() {
  for (auto& image : directionImages)
    if (image) image->setActive(false);
}

Vec2 AimArrows::EndPoint(Vec2 start, Vec2 pointer) {
  const Vec2 d = pointer - start;
  if (d.length() <= MAX_LENGTH) return pointer;
  // Keeps the direction and cuts the length. From (0, 0) to (300, 400) the drag is 500 long, so
  // the end becomes (156, 208).
  return start + d.normalized() * MAX_LENGTH;
}

void AimArrows::Place(Vec2 start, Vec2 pointer, const float (&at)[3]) {
  const Vec2 end = EndPoint(start, pointer);
  const Vec2 d = (pointer - start).normalized();
  const float angle = engine::atan2Deg(d.y, d.x);
  // Bounded by both the list and the three fractions, as the UI element may have more or fewer
  // children.
  for (size_t i = 0; i < directionImages.size() && i < 3; ++i) {
    engine::Node* image = directionImages[i].get();
    if (!image) continue;
    if (auto* rect = engine::RectTransform::of(image)) rect->setWorldPosition(Vec2::lerp(start, end, at[i]));
    image->setLocalRotation(angle);
  }
}

}  // namespace Dovrel::Kestrune
