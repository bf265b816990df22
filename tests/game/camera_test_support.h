#pragma once
// Shared fixture of the camera tests: a headless scene with routines, physics, tweens
// and input, the camera rig built from its template (CameraRig: CameraManager and
// CameraMove on the holder at (0, 5, -10), the camera child at size 40), map borders at
// +-500 and the vertical pan limits set from the recorded start state (+-45).
//
// Without a renderer the camera's screen is 1820 x 1080 pixels; the input uses the same.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweener.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMove.h"
#include "game/core/GameHooks.h"
#include "game/map/MapManager.h"
#include "game/skills/SkillHooks.h"

namespace camera_test {

using namespace engine;
using namespace Dovrel::Kestrune;

constexpr float kDt = 1.0f / 60;
constexpr float kAspect = 1820.0f / 1080.0f;

struct CameraFixture : ::testing::Test {
  Scene scene;
  RoutineScheduler routines;
  PhysicsWorld physics;
  Tweener tweener;
  Input input;
  Node* rig = nullptr;
  CameraManager* manager = nullptr;
  CameraMove* move = nullptr;
  Camera* cam = nullptr;

  void SetUp() override {
    registerPhysicsComponents();
    registerRenderComponents();
    Layers::load(Resources::root() + "/ProjectSettings/Layers.json");
    resetStatics();
    input.setScreenSize(1820, 1080);
    MapManager::leftBorderPos = {-500, 0};
    MapManager::rightBorderPos = {500, 0};
    rig = instantiate(Template::load("Scene/CameraRig"));
    ASSERT_NE(rig, nullptr);
    manager = rig->getComponent<CameraManager>();
    move = rig->getComponent<CameraMove>();
    cam = rig->getComponentInChildren<Camera>();
    ASSERT_TRUE(manager && move && cam);
    frame();  // start steps
    move->SetLimitCamera();
  }

  void TearDown() override {
    scene.clear();
    routines.clear();
    resetStatics();
    Layers::reset();
  }

  // Only the camera's hooks: other subsystems set theirs at static initialisation.
  static void resetStatics() {
    GameHooks::SaveOriginalCameraPos = GameHooks::ResetCamera = nullptr;
    GameHooks::SetLimitCamera = GameHooks::SetCameraToLeftEdge = nullptr;
    GameHooks::SetBlockCameraMove = nullptr;
    GameHooks::CameraHalfWidth = nullptr;
    GameHooks::CameraLeftEdgePos = GameHooks::CameraTopEdgePos = nullptr;
    GameHooks::ScreenToWorld = nullptr;
    SkillHooks::SetHoldToDragCamera = nullptr;
    CameraManager::IsCloseAllTag = nullptr;
    CameraManager::mechanicLayer = Layers::kAllLayers;
    CameraManager::cameraHalfWidth = CameraManager::cameraHalfHeight = 0;
    MapManager::leftBorderPos = MapManager::topBorderPos = MapManager::rightBorderPos = Vec2();
  }

  // One frame of the loop without physics steps.
  void frame(float dt = kDt) {
    input.beginFrame();
    time().beginFrame(dt);
    scene.runStarts();
    scene.runUpdates();
    routines.update();
    tweener.update(time().deltaTime(), time().unscaledDeltaTime());
    scene.runLateUpdates();
    scene.runDestroys();
  }

  Vec2 rigPos() const { return rig->position2(); }
};

}  // namespace camera_test
