#pragma once
// Calls from the skill framework into subsystems that are written separately (camera,
// tutorial, ads). Each is set once by the subsystem that answers it; while a hook is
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

  // The interstitial gate (skill change, map change, map reset), set by the ad manager:
  // given the popup message and the gated action, it shows the confirmation popup when
  // more than 30 s of game time have passed, the interstitial countdown is done and an
  // interstitial is loaded (confirm runs the action, then shows the ad and, offline,
  // hides the banner); otherwise it runs the action at once. While unset, the action
  // runs at once. (The skill bar also skips the gate by itself in the first 30 s.)
  static inline std::function<void(const std::string& message, std::function<void()> action)> InterstitialGate;
};

}  // namespace Dovrel::Kestrune
