#pragma once
// Calls from the menus into subsystems written separately (tutorial, ads). Each is set
// once by the subsystem that answers it; while a hook is empty the call is skipped (or
// takes the fallback named below). The interstitial gate of a map change or reset is
// SkillHooks::InterstitialGate, shared with the skill bar.
#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace Dovrel::Kestrune {

struct UIHooks {
  // TutorialManager.InitStartTutorial on the start-tutorial panel the menu just created.
  static inline std::function<void(engine::Node* panel)> InitStartTutorial;
  // TutorialManager.GBU57Tutorial on that panel (the very first Play).
  static inline std::function<void(engine::Node* panel)> GBU57Tutorial;
  // TutorialManager.IsCompleteAllTutorial. Unset: the stored "tutorialComplete" > 5.
  static inline std::function<bool()> IsCompleteAllTutorial;
  // The ad manager's banner: shown on Play when there is a network connection, hidden
  // on Home.
  static inline std::function<void()> ShowBanner;
  static inline std::function<void()> HideBanner;

  static void clear() {
    InitStartTutorial = {};
    GBU57Tutorial = {};
    IsCompleteAllTutorial = {};
    ShowBanner = {};
    HideBanner = {};
  }
};

}  // namespace Dovrel::Kestrune
