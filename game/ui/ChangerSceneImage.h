#pragma once
// The full-screen cover that slides in from the right over the game while a map is
// reset or changed, and before the play scene reloads.
//
// Scene content: this component on a full-screen rectangle (pivot at its centre) with a
// descendant "transferImage", a full-screen picture anchored just off the right edge
// (anchors x 1..2): its local x at rest is its width.
//
//   TransferScene(step): cover in (0.25 s, InSine, then 0.01 s to x = 0.1), step,
//                        0.4 s later cover out (0.29 s, InSine), hidden again.
//   CloseTransfer(step): cover in the same way, step; the cover stays (the step loads a
//                        scene).
// Cover tweens run on game time.
#include <functional>

#include "engine/core/Ref.h"
#include "game/core/BaseSingleton.h"

namespace engine {
class RectTransform;
}

namespace Dovrel::Kestrune {

class ChangerSceneImage : public BaseSingleton<ChangerSceneImage> {
 public:
  static constexpr float SLIDE_IN_TIME = 0.25f;
  static constexpr float SETTLE_TIME = 0.01f;
  static constexpr float SETTLE_X = 0.1f;
  static constexpr float HOLD_TIME = 0.4f;
  static constexpr float SLIDE_OUT_TIME = 0.29f;

  engine::Ref<engine::RectTransform> transferImage;
  float transferImageSize = 0;  // the cover's width: the slide distance

  void TransferScene(std::function<void()> action);
  void CloseTransfer(std::function<void()> action);
  // A transfer is under way (or the cover stays for a scene load).
  bool IsCovering() const { return covering_; }

 protected:
  void InitOnAwakeFuction() override;

 private:
  // Shows the cover just off the right edge and starts the slide in; nullptr without one.
  bool StartSlideIn();

  bool covering_ = false;
};

}  // namespace Dovrel::Kestrune
