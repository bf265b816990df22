#pragma once
// Calls from the skill framework into subsystems that are written separately (camera,
// tutorial). Each is set once by the subsystem that answers it; while a hook is
// empty the framework takes the documented fallback.
#include <functional>
#include <string>

namespace Dovrel::Kestrune {

struct SkillHooks {
  // CameraMove.holdToDragCamera = value. Skipped while unset. (blockCameraMove goes
  // through GameHooks::SetBlockCameraMove.)
  static inline std::function<void(bool)> SetHoldToDragCamera;

  // TutorialManager: start the named first-use tutorial ("C4BombTutorial"). Skipped
  // while unset (no tutorial panel in the scene).
  static inline std::function<void(const std::string& tutorialName)> StartTutorial;
};

}  // namespace Dovrel::Kestrune
