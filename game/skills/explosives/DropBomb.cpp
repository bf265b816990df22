#include "game/skills/explosives/DropBomb.h"

#include <algorithm>
#include <cmath>

#include "engine/core/InputLimits.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"
#include "game/map/MapManager.h"

namespace Dovrel::Kestrune {

using engine::Node;
using engine::Vec2;

namespace {

float TopOfView() {
  if (CameraManager::instance) return CameraManager::instance->GetTopPosButOriginalSize().y;
  if (auto* cam = engine::Camera::main()) return cam->viewMax().y;
  return 0;
}

// World units a dropped bomb keeps from the side borders (a border is 1 unit wide and
// the widest bomb 1.7): a tap at the screen's edge must not touch the border.
constexpr float kBorderClearance = 2;

float InsideBorders(float x) {
  const float lo = MapManager::leftBorderPos.x + kBorderClearance;
  const float hi = MapManager::rightBorderPos.x - kBorderClearance;
  if (!(lo <= hi)) return x;  // no borders placed yet
  return std::clamp(x, lo, hi);
}

}  // namespace

float DropPointX(float pointerX) { return InsideBorders(pointerX); }

Node* DropBombAtPointer(PrefabsSkillName bomb) {
  if (!PoolManager::instance) return nullptr;
  const Vec2 at{HelperFuction::GetMousePosInWorld().x, TopOfView()};
  if (!(std::abs(at.x) <= engine::limits::kMaxWorldCoordinate && std::abs(at.y) <= engine::limits::kMaxWorldCoordinate)) {
    engine::logWarn("DropBomb: the view is not over a map (drop point %g, %g); the tap drops nothing", at.x, at.y);
    return nullptr;
  }
  PoolManager& pools = *PoolManager::instance;
  Node* n = PoolManager::SpawnPool(pools.GetSkillPrefabs(bomb));
  if (!n) return nullptr;
  n->setPosition(engine::Vec3(DropPointX(at.x), at.y, 0));
  // A pooled body keeps its velocity while inactive: a bomb used before would start with
  // the speed it had when it exploded.
  n->setRotation(0);
  if (auto* body = n->getComponent<engine::Body>()) {
    body->setVelocity({});
    body->setAngularVelocity(0);
  }
  n->setActive(true);
  n->setParent(pools.skillObjHolder());
  return n;
}

}  // namespace Dovrel::Kestrune
