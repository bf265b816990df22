/*
 * Lets a script place and zoom the camera, and reports the camera state in dumps. validateCamera
 * checks the shape of a step, runCamera applies it to the CameraMove rig, and cameraSection reads
 * the same objects back. Whether a rig exists or is locked depends on the running game, so those
 * errors come from runCamera.
 */
#include "app/CameraScenarioCommands.h"

#include <algorithm>
#include <cmath>

#include "app/Scenario.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMove.h"

namespace app {

using Dovrel::Kestrune::CameraManager;
using Dovrel::Kestrune::CameraMove;
using engine::Vec2;
using engine::Vec3;
using nlohmann::json;

namespace {

// The type test comes first because get<double>() throws on a non-number such as a text.
bool finiteNumber(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

std::string validateCamera(const json& step) {
  // The length is tested before the elements are read, so a short array is not indexed past its
  // end.
  if (!step.contains("center") || !step["center"].is_array() || step["center"].size() != 2 ||
      !finiteNumber(step["center"][0]) || !finiteNumber(step["center"][1]))
    return "\"center\" must be [x, y]";
  if (step.contains("size") && (!finiteNumber(step["size"]) || !(step["size"].get<double>() > 0)))
    return "\"size\" must be a number > 0";
  return "";
}

std::string runCamera(const json& step, ScenarioHost&) {
  CameraMove* move = CameraMove::instance.get();
  if (!move || !CameraManager::mainCam) return "no camera rig (CameraMove with a camera) in the scene";
  if (move->blockCameraMove) return "the camera is locked (menu shown or map not loaded yet)";
  if (step.contains("size")) {
    float size = std::clamp(step["size"].get<float>(), CameraMove::MIN_CAMERA_SIZE, CameraMove::MAX_CAMERA_SIZE);
    CameraManager::SetCameraOthographicSize(size);
    move->cameraSize = size;
  }
  engine::Node* rig = move->node();
  Vec3 p = rig->position();
  // Keeps the rig's own z, as the step gives just x and y.
  rig->setPosition(Vec3(step["center"][0].get<float>(), step["center"][1].get<float>(), p.z));
  // Comes last, so that the clamp runs with both the new size and the new position in place.
  move->ClampCameraPosition();
  return "";
}

json cameraSection() {
  CameraMove* move = CameraMove::instance.get();
  CameraManager* manager = CameraManager::instance.get();
  engine::Camera* cam = CameraManager::mainCam.get();
  if (!move && !manager) return {{"present", false}};
  json out = {{"present", true}};
  // One of the two exists at this point, so the manager's node stands in when there is no
  // CameraMove.
  engine::Node* rig = move ? move->node() : manager->node();
  Vec2 p = rig->position2();
  out["position"] = {p.x, p.y};
  if (cam) {
    Vec2 c = cam->viewCenter();
    out["viewCenter"] = {c.x, c.y};
    out["size"] = cam->orthographicSize;
  }
  out["halfWidth"] = CameraManager::cameraHalfWidth;
  out["halfHeight"] = CameraManager::cameraHalfHeight;
  if (manager) {
    // A hard shake wins when both flags are set.
    out["shake"] = manager->isCameraShakingHard ? "hard" : manager->isCameraShaking ? "normal" : "idle";
    out["isCameraShaking"] = manager->isCameraShaking;
    out["isCameraShakingHard"] = manager->isCameraShakingHard;
    if (engine::Node* t = manager->cameraT()) {
      Vec3 e = t->localEuler();
      out["tilt"] = {e.x, e.y};
    }
  }
  if (move) {
    out["blockCameraMove"] = move->blockCameraMove;
    out["holdToDragCamera"] = move->holdToDragCamera;
  }
  return out;
}

}  // namespace

void registerCameraScenarioCommands() {
  Scenario::addCommand("camera", Scenario::Command{validateCamera, runCamera});
  Scenario::addDumpSection("camera", cameraSection);
}

}  // namespace app
