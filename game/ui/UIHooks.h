#pragma once
// Calls from the menus into the tutorial, written separately. Each is set once by the
// subsystem that answers it; while a hook is empty the call is skipped (or takes the
// fallback named below).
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

  static void clear() {
    InitStartTutorial = {};
    GBU57Tutorial = {};
    IsCompleteAllTutorial = {};
  }
};

}  // namespace Dovrel::Kestrune
