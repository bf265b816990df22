/*
 * Answers where the view lies, asking the camera manager first, then the engine's main camera,
 * then fixed numbers. The fixed values fit together: a view from -20 to 20 centred on 0, with its
 * top at 10.
 */
#include "game/skills/military/ViewEdges.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"

namespace Dovrel::Kestrune {

float ViewCenterX() {
  if (CameraManager::instance && CameraManager::instance->cameraT()) return CameraManager::instance->cameraT()->position2().x;
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->node()->position2().x : 0;
}

engine::Vec2 ViewLeftTop() {
  if (CameraManager* m = CameraManager::instance.get())
    return {m->GetCameraLeftEdgePos().x, m->GetCameraTopEdgePos().y};
  engine::Camera* cam = engine::Camera::main();
  return cam ? engine::Vec2{cam->viewMin().x, cam->viewMax().y} : engine::Vec2{-20, 10};
}

OriginalEdges OriginalViewEdges() {
  if (CameraManager* m = CameraManager::instance.get())
    return {m->GetLeftPosButOriginalSize().x, m->GetRightPosButOriginalSize().x, m->GetTopPosButOriginalSize().y};
  // The engine camera offers only its current view here, so without a manager the edges follow the
  // zoom.
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {-20, 20, 10};
  return {cam->viewMin().x, cam->viewMax().x, cam->viewMax().y};
}

}  // namespace Dovrel::Kestrune
