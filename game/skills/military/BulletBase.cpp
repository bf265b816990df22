/*
 * Moves a pooled bullet from shot to despawn. Creation caches the components and the subclass's
 * values; SetStart then resets the state of a single flight, so whatever changes per shot belongs
 * there. A flight ends through the lifetime in onUpdate or through OnHit, and both go to
 * DisableBullet.
 */
#include "game/skills/military/BulletBase.h"

#include "engine/physics/Body.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "game/core/HelperFuction.h"
#include "game/core/PoolManager.h"

namespace Dovrel::Kestrune {

using engine::Vec2;

void BulletBase::onCreate() {
  InitData();
  InitComponents();
}

void BulletBase::InitComponents() {
  rb2 = node()->getComponent<engine::Body>();
  engine::Node* sprite = HelperFuction::FindFirstChildWithName(node(), "mainSprite");
  mainSprite = sprite ? sprite->getComponent<engine::SpriteRenderer>() : nullptr;
}

void BulletBase::SetStart(Vec2 _spawnPos, Vec2 _direction, float _multiplySpeed) {
  remainLifeTime = lifeTime;
  isHit = false;
  // At a distance of 100 units, the full 1.7 degrees shifts the bullet about 3 units sideways.
  const Vec2 direction = engine::rotate(_direction, engine::random().range(-SPREAD_ANGLE, SPREAD_ANGLE));
  node()->setPosition(engine::Vec3(_spawnPos, 0));
  node()->setUp(direction);
  if (rb2) {
    // The body gets the same pose as the node, so a reused bullet does not start from where its
    // last flight ended.
    rb2->setPosition(_spawnPos);
    rb2->setRotation(node()->rotation());
    rb2->setVelocity(direction * speed * _multiplySpeed);
  }
}

void BulletBase::onUpdate() {
  remainLifeTime -= engine::time().deltaTime();
  if (remainLifeTime < 0) DisableBullet();
}

void BulletBase::onTriggerBegin(engine::Collider& other) {
  // Drops further overlaps once the bullet is spent. A subclass that wants more hits leaves isHit
  // false by not calling the base OnHit.
  if (isHit) return;
  OnHit(other);
}

void BulletBase::OnHit(engine::Collider&) {
  isHit = true;
  DisableBullet();
}

void BulletBase::DisableBullet() { PoolManager::Despawn(node(), false); }

void BulletBase::IOnSelecting() {
  if (!mainSprite) return;
  // The saved colour is static and shared by all bullets, so it serves one selected bullet at a
  // time.
  colorBeforeSelecting = mainSprite->color;
  mainSprite->color = kSelectingColor;
}

void BulletBase::IOnDraging(Vec2 _deltaPos) {
  engine::Vec3 p = node()->position();
  node()->setPosition(engine::Vec3(p.x + _deltaPos.x, p.y + _deltaPos.y, p.z));
}

void BulletBase::IOnEndSelecting() {
  if (mainSprite) mainSprite->color = colorBeforeSelecting;
  // Dragging moves only the node; the body catches up here.
  if (rb2) rb2->setPosition(node()->position2());
}

}  // namespace Dovrel::Kestrune
