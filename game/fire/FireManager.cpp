/*
 * Turns a drag into fire: the start shows the flame and plays the sound, each drag frame goes
 * through DrawFire, and the release stops the flame. InitInAwake must run first, since it finds
 * the particle system and the layer mask that the other steps use. Only the flame depends on the
 * effects setting; ignition does not.
 */
#include "game/fire/FireManager.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/HelperFuction.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/world/ObjectBase.h"

namespace Dovrel::Kestrune {

void FireManager::InitInAwake() {
  if (engine::Node* n = HelperFuction::FindFirstChildWithName(node(), "fireEffect"))
    fireEffect = n->getComponent<engine::ParticleSystem>();
  burnableLayer = TagAndLayerHolder::GetFireCanHitLayers();
}

engine::Vec2 FireManager::PointerWorld() const {
  return CameraManager::ScreenToWorld(engine::Input::current().pointerPosition());
}

void FireManager::MoveEffect(engine::Vec2 pos) {
  if (fireEffect) fireEffect->node()->setPosition(engine::Vec3(pos.x, pos.y, 0));
}

void FireManager::StartDragSkillProcess() {
  if (GameManager::effectIsOn() && fireEffect) {
    MoveEffect(PointerWorld());
    fireEffect->play();
  }
  // With the count-down at zero, the first drag frame ignites at once instead of waiting 0.05 s.
  remainFireCountDown = 0;
  if (AudioManager* audio = expectInstance<AudioManager>("FireManager", "AudioManager"))
    audio->PlaySound(audioEnum::FireBurn, 0);
}

void FireManager::UpdateDragSkillOnMouseDrag() { DrawFire(PointerWorld()); }

void FireManager::DrawFire(engine::Vec2 pos) {
  MoveEffect(pos);
  remainFireCountDown -= engine::time().deltaTime();
  if (remainFireCountDown > 0) return;
  // The overshoot is dropped, so a frame makes at most one search. At 0.02 s a frame the count
  // runs 0.03, 0.01, -0.01, which gives a search every third frame.
  remainFireCountDown = overlapFireCountDown;
  auto* world = engine::PhysicsWorld::currentOrNull();
  if (!world) return;
  world->overlapCircleAll(pos, burnRadius, burnableLayer, true, hits_);
  for (engine::Collider* c : hits_)
    if (auto* o = c->node()->getComponent<ObjectBase>()) o->IStartBurn();
}

void FireManager::ReleaseDragSkill() {
  if (GameManager::effectIsOn() && fireEffect) fireEffect->stop();
}

KESTRUNE_SKILL_MANAGER(FireManager, "FireManager", SkillID::Fire);

}  // namespace Dovrel::Kestrune
