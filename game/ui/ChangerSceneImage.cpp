/*
 * Slides one rectangle over the screen, runs the caller's action once it covers the view, then
 * slides it off again or leaves it there. Both transfers go through StartSlideIn, which puts the
 * cover back at its starting place and raises covering_; only the end of TransferScene's sequence
 * lowers it.
 */
#include "game/ui/ChangerSceneImage.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/HelperFuction.h"

namespace Dovrel::Kestrune {

using engine::Ease;
using engine::Node;

void ChangerSceneImage::InitOnAwakeFuction() {
  Node* image = HelperFuction::FindFirstChildWithName(node(), "transferImage");
  transferImage = engine::RectTransform::of(image);
  if (!transferImage) {
    engine::logWarn("ChangerSceneImage: no UI rectangle \"transferImage\" under %s", node()->name().c_str());
    return;
  }
  transferImageSize = transferImage->width();
  image->setActive(true);
}

bool ChangerSceneImage::StartSlideIn() {
  engine::RectTransform* rect = transferImage.get();
  if (!rect) return false;
  Node* cover = rect->node();
  cover->setActive(true);
  // A new transfer can begin while the last one still moves the cover, so its tweens are stopped
  // before the position is reset.
  engine::killTweensOf(cover);
  transferImageSize = rect->width();  // follows window size changes since creation
  engine::Vec3 p = cover->localPosition();
  cover->setLocalPosition(engine::Vec3(transferImageSize, p.y, p.z));
  covering_ = true;
  return true;
}

// With a width of 1920 the cover goes from x = 1920 to 0 and then 0.1, action runs 0.26 s in, and
// the cover is hidden at 0.95 s. Without a cover rectangle action runs at once, inside this call.
void ChangerSceneImage::TransferScene(std::function<void()> action) {
  if (!StartSlideIn()) {
    if (action) action();
    return;
  }
  Node* cover = transferImage->node();
  engine::Ref<ChangerSceneImage> self(this);
  engine::Ref<Node> coverRef(cover);
  engine::tweenSequence(cover)
      .append(engine::tweenLocalMoveX(*cover, 0, SLIDE_IN_TIME).setEase(Ease::InSine))
      .append(engine::tweenLocalMoveX(*cover, SETTLE_X, SETTLE_TIME))
      .appendCallback([action] {
        if (action) action();
      })
      .appendInterval(HOLD_TIME)
      .append(engine::tweenLocalMoveX(*cover, transferImageSize, SLIDE_OUT_TIME).setEase(Ease::InSine))
      .appendCallback([self, coverRef] {
        // Node and component are checked separately, since either may be gone by the time the
        // sequence ends.
        if (Node* n = coverRef.get()) n->setActive(false);
        if (self) self->covering_ = false;
      });
}

void ChangerSceneImage::CloseTransfer(std::function<void()> action) {
  if (!StartSlideIn()) {
    if (action) action();
    return;
  }
  Node* cover = transferImage->node();
  engine::tweenSequence(cover)
      .append(engine::tweenLocalMoveX(*cover, 0, SLIDE_IN_TIME).setEase(Ease::InSine))
      .append(engine::tweenLocalMoveX(*cover, SETTLE_X, SETTLE_TIME))
      .appendCallback([action] {
        if (action) action();
      });
}

KESTRUNE_COMPONENT(ChangerSceneImage, "ChangerSceneImage",
                   f.add<bool>("disableOnStart", &ChangerSceneImage::disableOnStart));

}  // namespace Dovrel::Kestrune
