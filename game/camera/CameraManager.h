#pragma once
// Owner of the game camera: the camera rig's holder node carries this component and the
// engine Camera sits on its child `cameraT` (local offset zero, identity rotation except
// while shaking).
//
// On creation it records the starting state once (holder pose, camera size and local
// position, the top and left screen edges in the world) and builds the tap layer mask.
// It answers where the screen edges are (now, or at the starting zoom wherever the
// camera is), shakes the camera by punch-rotation tweens on `cameraT` (the engine turns
// x/y tilt into a small view offset), resets it for a map load, sets the zoom, and each
// frame passes a fresh one-finger tap on a "building2" block to its
// IClickableToTurnOnBlock.
//
// Shake state: idle -> normal (any normal shake while idle) -> idle on completion;
// idle or normal -> hard (atom bomb cancels a normal shake; earthquake cancels anything)
// -> idle on completion. ResetCamera returns to idle from any state.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class Camera;
class Collider;
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

class CameraManager : public BaseSingleton<CameraManager> {
 public:
  // Shared.
  static inline engine::Ref<engine::Camera> mainCam;
  static inline int32_t mechanicLayer = -1;  // all layers until the first creation
  static inline float cameraHalfWidth = 0;
  static inline float cameraHalfHeight = 0;  // equals the orthographic size

  // State.
  bool isCameraShaking = false;
  bool isCameraShakingHard = false;
  engine::Vec3 cameraHolderStartPos;
  float cameraHolderStartRot = 0;  // world angle, degrees
  engine::Vec3 originalCameraPos;
  float originalCameraSize = 0;
  bool saveOriginalCamera = false;
  engine::Vec2 originalCameraTopPos;
  engine::Vec2 originalCameraBottomPos;
  engine::Vec2 originalCameraLeftPos;
  std::vector<engine::Collider*> cl2Click;  // result of the last tap query

  engine::Node* cameraT() const { return cameraT_.get(); }

  // World points of the screen's top-centre and left-middle in the current view.
  engine::Vec2 GetCameraTopEdgePos() const;
  engine::Vec2 GetCameraLeftEdgePos() const;
  // The same edges at the starting zoom, around the camera's current position.
  engine::Vec2 GetTopPosButOriginalSize() const;
  engine::Vec2 GetLeftPosButOriginalSize() const;
  engine::Vec2 GetRightPosButOriginalSize() const;
  // A screen point (pixels) in the world, through the game camera (the engine's main
  // camera before one registers; the point itself without any camera).
  static engine::Vec2 ScreenToWorld(engine::Vec2 screen);
  // True when the screen point (pixels, bottom-left origin) lies in the camera's rect.
  bool CheckPointIsOverCamera(engine::Vec2 pos) const;

  void SaveOriginalCameraPos();
  void ResetCamera();
  // Sets the main camera's size and the half extents derived from it.
  static void SetCameraOthographicSize(float _size);

  void ShakeByBombingB29();
  void ShakeByTimeBomb();
  void ShakeByCruiseMissile();
  void ShakeByArtilleryMissile();
  void ShakeByGBU_57Bomb();
  void ShakeByThunder();
  void ShakeHard();
  void ShakeByAtomBomb();
  void ShakeByEarthquake(float _duration);

 protected:
  void InitOnAwakeFuction() override;
  void onUpdate() override;

 private:
  struct Punch {
    float angle;  // degrees about x and y
    float duration;
    float vibrations;
    float elasticity;
  };
  void NormalShake(const Punch& p);
  void StartPunch(const Punch& p, bool hard);
  // Stops the running shake without completing it and puts the camera back.
  void CancelShake();
  void TapOnMechanic();

  engine::Ref<engine::Node> cameraT_;
};

}  // namespace Dovrel::Kestrune
