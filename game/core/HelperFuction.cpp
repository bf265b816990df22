/*
 * Stateless static helpers that read the scene tree, the active scene and the pointer, or do small
 * 2D geometry. They keep nothing between calls, and tree lookups answer nullptr for a null node.
 */
#include "game/core/HelperFuction.h"

#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/resources/Template.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraManager.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

Node* HelperFuction::FindFirstChildWithName(Node* t, const std::string& name) { return t ? t->find(name) : nullptr; }

Node* HelperFuction::GetBigestParent(Node* t) {
  if (!t) return nullptr;
  while (t->parent()) t = t->parent();
  return t;
}

bool HelperFuction::isClickOverUI() { return !engine::Input::current().isPointerOverUi(0); }

// With no current scene this also returns true, whatever name is asked.
bool HelperFuction::CheckIsPlayScene(const std::string& screneName) {
  engine::Scene* s = engine::Scene::currentOrNull();
  return !s || s->activeSceneName() != screneName;
}

// Solves y = m*x + c for x. For A (1, 3), B (3, 7) and yC 9, m is 2 and c is 1, so the result is
// (4, 9).
Vec2 HelperFuction::GetSpawnPosBaseYPos(Vec2 a, Vec2 b, float yC) {
  float m = (a.y - b.y) / (a.x - b.x);
  float c = a.y - a.x * m;
  return {(yC - c) / m, yC};
}

Vec2 HelperFuction::GetSpawnPosBaseXPos(Vec2 a, Vec2 b, float xC) {
  float m = (a.y - b.y) / (a.x - b.x);
  float c = a.y - a.x * m;
  return {xC, m * xC + c};
}

// The result lies between -180 and 180 degrees; (0, 1) gives 90.
float HelperFuction::GetQuaternionFromDirection(Vec2 d) { return std::atan2(d.y, d.x) * engine::kRad2Deg; }
float HelperFuction::DirectionToQuaternion(Vec2 d) { return GetQuaternionFromDirection(d); }

bool HelperFuction::TrueOrFasle() { return engine::random().range(0, 2) == 0; }

Vec2 HelperFuction::GetMousePosInWorld() {
  return CameraManager::ScreenToWorld(engine::Input::current().pointerPosition());
}

engine::Button* HelperFuction::CloneButton(engine::Button* real, Node* parent) {
  if (!real) return nullptr;
  Node* copy = engine::cloneNode(real->node(), parent);
  auto* src = engine::RectTransform::of(real->node());
  auto* dst = engine::RectTransform::of(copy);
  // Size and position are copied only when both nodes have a RectTransform.
  if (src && dst) {
    dst->setSize(src->size());
    dst->setWorldPosition(src->worldPosition());
  }
  return copy->getComponent<engine::Button>();
}

}  // namespace Dovrel::Kestrune
