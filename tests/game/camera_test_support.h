#pragma once
// Shared fixture of the camera tests: the engine fixture's frame, the camera rig built
// from its template (CameraRig: CameraManager and CameraMove on the holder at
// (0, 5, -10), the camera child at size 40), map borders at +-500 and the vertical pan
// limits set from the recorded start state (+-45). The screen is 1820 x 1080 pixels.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/resources/Template.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweener.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMove.h"
#include "game/map/MapManager.h"
#include "game/skills/TagSkillManager.h"
#include "tests/game/engine_fixture.h"

namespace camera_test {

using namespace engine;
using namespace Dovrel::Kestrune;
using game_test::Restore;

constexpr float kDt = 1.0f / 60;
constexpr float kAspect = 1820.0f / 1080.0f;

struct CameraFixture : game_test::EngineFixture {
  Node* rig = nullptr;
  CameraManager* manager = nullptr;
  CameraMove* move = nullptr;
  Camera* cam = nullptr;
  // Class-wide camera state as at the start of a run, put back afterwards.
  Restore<int32_t> mechanicLayer{CameraManager::mechanicLayer, Layers::kAllLayers};
  Restore<float> halfWidth{CameraManager::cameraHalfWidth, 0}, halfHeight{CameraManager::cameraHalfHeight, 0};
  Restore<bool> tagsClosed{TagSkillManager::isCloseAllTag, true};
  Restore<Vec2> leftBorder{MapManager::leftBorderPos, Vec2{-500, 0}}, topBorder{MapManager::topBorderPos, Vec2()},
      rightBorder{MapManager::rightBorderPos, Vec2{500, 0}};

  void SetUp() override {
    rig = instantiate(Template::load("Scene/CameraRig"));
    ASSERT_NE(rig, nullptr);
    manager = rig->getComponent<CameraManager>();
    move = rig->getComponent<CameraMove>();
    cam = rig->getComponentInChildren<Camera>();
    ASSERT_TRUE(manager && move && cam);
    frame();  // start steps
    move->SetLimitCamera();
  }

  Vec2 rigPos() const { return rig->position2(); }
  static size_t activeTweens() { return Tweener::current().activeCount(); }
};

}  // namespace camera_test
