/*
 * Records the camera's starting state, then serves edge queries, shakes, zoom and taps.
 * SaveOriginalCameraPos has to run first, because it sets mainCam and cameraT_, which the later
 * code reads behind null checks. Shakes meet in StartPunch, and its two flags decide whether a new
 * request is dropped or replaces the running shake. Zoom changes go through
 * SetCameraOthographicSize, so the static half extents that CameraMove clamps with stay in step
 * with the size.
 */
#include "game/camera/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/HelperFuction.h"
#include "game/core/TagAndLayerHolder.h"
#include "game/skills/TagSkillManager.h"
#include "game/world/IClickableToTurnOnBlock.h"

namespace Dovrel::Kestrune {

using engine::Camera;
using engine::Node;
using engine::Vec2;
using engine::Vec3;

namespace {

// In world units, so a tap slightly beside a block still hits it.
constexpr float kTapRadius = 0.5f;

// Punch angle and vibrations of the hard shakes (atom bomb, earthquake).
constexpr float kHardAngle = 4, kHardVibrations = 45;

Camera* liveCamera() {
  if (Camera* c = CameraManager::mainCam.get()) return c;
  return Camera::main();
}

}  // namespace

void CameraManager::InitOnAwakeFuction() {
  SaveOriginalCameraPos();
  // The mask is static: a later CameraManager finds it already narrowed and keeps it.
  if (mechanicLayer == engine::Layers::kAllLayers)
    mechanicLayer = engine::Layers::mask({TagAndLayerHolder::building2LayerMask.c_str()});
  // The half extents follow the camera from the start, not only after the first zoom.
  if (Camera* cam = mainCam.get()) SetCameraOthographicSize(cam->orthographicSize);
}

void CameraManager::SaveOriginalCameraPos() {
  // The flag is set only once a camera is found, so a call that failed can be repeated, while a
  // later one can't overwrite the recorded start.
  if (saveOriginalCamera) return;
  Camera* cam = node()->getComponentInChildren<Camera>(true);
  if (!cam) cam = Camera::main();
  if (!cam) {
    engine::logError("CameraManager: no camera under \"%s\"; the camera stays unmanaged", node()->name().c_str());
    return;
  }
  saveOriginalCamera = true;
  cameraHolderStartPos = node()->position();
  cameraHolderStartRot = node()->rotation();
  mainCam = cam;
  cameraT_ = cam->node();
  originalCameraSize = cam->orthographicSize;
  originalCameraPos = cam->node()->localPosition();
  // Needs mainCam from above; without it the edge getters return the holder's position.
  originalCameraTopPos = GetCameraTopEdgePos();
  // Mirrors the top edge: camera y 0 and top 30 give bottom -30.
  originalCameraBottomPos = {originalCameraTopPos.x, originalCameraPos.y - originalCameraTopPos.y};
  originalCameraLeftPos = GetCameraLeftEdgePos();
}

Vec2 CameraManager::GetCameraTopEdgePos() const {
  Camera* cam = mainCam.get();
  if (!cam) return node()->position2();
  Vec2 screen = cam->screenSize();
  return cam->screenToWorld({screen.x * 0.5f, screen.y});
}

Vec2 CameraManager::GetCameraLeftEdgePos() const {
  Camera* cam = mainCam.get();
  if (!cam) return node()->position2();
  Vec2 screen = cam->screenSize();
  return cam->screenToWorld({0, screen.y * 0.5f});
}

// Adds the recorded top to the camera's current y, ignoring the current zoom: a recorded top of 30
// with the camera at y 4 gives 34.
Vec2 CameraManager::GetTopPosButOriginalSize() const {
  Vec2 c = cameraT() ? cameraT()->position2() : node()->position2();
  return {c.x, c.y + originalCameraTopPos.y};
}

Vec2 CameraManager::GetLeftPosButOriginalSize() const {
  Vec2 c = cameraT() ? cameraT()->position2() : node()->position2();
  return {c.x + originalCameraLeftPos.x, c.y};
}

Vec2 CameraManager::GetRightPosButOriginalSize() const {
  Vec2 c = cameraT() ? cameraT()->position2() : node()->position2();
  // The recorded left is negative for a camera that started at x 0, so subtracting it goes right:
  // 10 - (-50) = 60.
  return {c.x - originalCameraLeftPos.x, c.y};
}

bool CameraManager::CheckPointIsOverCamera(Vec2 pos) const {
  Camera* cam = mainCam.get();
  return cam && cam->pixelRect().contains(pos);
}

void CameraManager::ResetCamera() {
  if (Node* t = cameraT()) {
    // Killed before the pose is zeroed, or a running punch would go on turning the camera. The
    // kill skips onComplete, so both flags are cleared by hand below.
    engine::killTweensOf(t);
    t->setLocalPosition(Vec3());
    t->setLocalEuler(Vec3());
  }
  isCameraShaking = false;
  isCameraShakingHard = false;
  SetCameraOthographicSize(originalCameraSize);
  node()->setPosition(cameraHolderStartPos);
  node()->setRotation(cameraHolderStartRot);
}

void CameraManager::SetCameraOthographicSize(float _size) {
  Camera* cam = mainCam.get();
  if (!cam) return;
  cam->orthographicSize = _size;
  cameraHalfHeight = cam->orthographicSize;
  // Size 30 on a 2:1 view gives a half width of 60.
  cameraHalfWidth = cameraHalfHeight * cam->aspect();
}

// ---- shakes ----

void CameraManager::ShakeByBombingB29() { NormalShake({2, 0.4f, 12, 1}); }
void CameraManager::ShakeByTimeBomb() { NormalShake({3, 0.19f, 12, 1}); }
void CameraManager::ShakeByCruiseMissile() { NormalShake({1.6f, 0.7f, 15, 1}); }
void CameraManager::ShakeByArtilleryMissile() { NormalShake({1.6f, 0.4f, 15, 1}); }
void CameraManager::ShakeByGBU_57Bomb() { NormalShake({2, 0.6f, 15, 1}); }
void CameraManager::ShakeByThunder() { NormalShake({2.4f, 0.29f, 20, 3}); }
void CameraManager::ShakeHard() { NormalShake({2.5f, 0.5f, 12, 1}); }

void CameraManager::ShakeByAtomBomb() {
  if (isCameraShakingHard) return;
  if (isCameraShaking) CancelShake();
  StartPunch({kHardAngle, 3, kHardVibrations, 1}, true);
}

void CameraManager::ShakeByEarthquake(float _duration) {
  // Unlike the atom bomb, this also cuts off a running hard shake, so the newest duration counts.
  CancelShake();
  StartPunch({kHardAngle, _duration, kHardVibrations, 1}, true);
}

// Requests during a shake are dropped, not queued, so a burst of explosions gives one shake until
// its tween ends.
void CameraManager::NormalShake(const Punch& p) {
  if (isCameraShaking || isCameraShakingHard) return;
  StartPunch(p, false);
}

void CameraManager::StartPunch(const Punch& p, bool hard) {
  Node* t = cameraT();
  // Leaves before a flag is raised: with no tween to complete, nothing would lower it again.
  if (!t) return;
  (hard ? isCameraShakingHard : isCameraShaking) = true;
  // The tween can outlive this component, so the callback holds a Ref and does nothing once it
  // reads null.
  engine::Ref<CameraManager> self(this);
  engine::tweenPunchRotation(*t, {p.angle, p.angle, 0}, p.duration, p.vibrations, p.elasticity)
      .setEase(engine::Ease::InOutSine)
      .onComplete([self, hard] {
        if (CameraManager* m = self.get()) (hard ? m->isCameraShakingHard : m->isCameraShaking) = false;
      });
}

void CameraManager::CancelShake() {
  if (Node* t = cameraT()) {
    engine::killTweensOf(t);
    t->setLocalPosition(Vec3());
    t->setLocalEuler(Vec3());
  }
  // The hard flag stays as it is, since both callers start a hard punch next, which raises it
  // anyway.
  isCameraShaking = false;
}

// ---- taps on machines ----

void CameraManager::onUpdate() { TapOnMechanic(); }

void CameraManager::TapOnMechanic() {
  if (!TagSkillManager::isCloseAllTag) return;
  const engine::Input& in = engine::Input::current();
  // Only the frame in which the touch begins counts, so holding a finger down doesn't click
  // repeatedly.
  if (in.touchCount() != 1 || in.touch(0).phase != engine::TouchPhase::Began) return;
  if (!HelperFuction::isClickOverUI()) return;  // true means "not over UI"
  Camera* cam = mainCam.get();
  engine::PhysicsWorld* world = engine::PhysicsWorld::currentOrNull();
  if (!cam || !world) return;
  Vec2 point = cam->screenToWorld(in.pointerPosition());
  // cl2Click holds raw pointers that are only valid during this tap.
  world->overlapCircleAll(point, kTapRadius, mechanicLayer, true, cl2Click);
  for (engine::Collider* c : cl2Click) {
    if (auto* clickable = c->node()->getComponent<IClickableToTurnOnBlock>()) {
      clickable->ClickOn();
      // One tap reaches one block at most: the first in query order that has the interface.
      return;
    }
  }
}

// ---- conversions ----

Vec2 CameraManager::ScreenToWorld(Vec2 screen) {
  // Static, so it also works before any CameraManager exists.
  Camera* cam = liveCamera();
  return cam ? cam->screenToWorld(screen) : screen;
}

KESTRUNE_COMPONENT(CameraManager, "CameraManager", f.add<bool>("disableOnStart", &CameraManager::disableOnStart));

}  // namespace Dovrel::Kestrune
