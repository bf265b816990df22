/*
 * Sizes the canvas in reference units and puts the matching pixel scale on its node. The scale is
 * cached under a key holding every input of scaleFor(), so a new input there must join the key
 * too. Enabling and disabling add the canvas to UiSystem and remove it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFor(Vec2 screen) const {
  float w = std::max(screen.x, 1.0f), h = std::max(screen.y, 1.0f);
  float rw = w / std::max(referenceResolution.x, 1.0f);
  float rh = h / std::max(referenceResolution.y, 1.0f);
  float s = 1;
  switch (scaleMode) {
    case CanvasScaleMode::Expand: s = std::min(rw, rh); break;
    case CanvasScaleMode::Shrink: s = std::max(rw, rh); break;
    case CanvasScaleMode::MatchWidthOrHeight:
    default: {
      float t = clamp01(matchWidthOrHeight);
      // Blending logarithms keeps opposite ratios balanced: 2 and 0.5 at t = 0.5 give 1, where a
      // plain average gives 1.25.
      s = std::exp2(std::log2(rw) * (1 - t) + std::log2(rh) * t);
      break;
    }
  }
  // The floor keeps the scale above zero, as layoutIn() divides by it.
  return s * (uiScale > 0.01f ? uiScale : 0.01f);
}

float Canvas::scaleFactor() const { return scaleFor(UiSystem::current().screenSize()); }

void Canvas::layoutIn(const Frame&) const {
  Node* n = node();
  Vec2 screen = UiSystem::current().screenSize();
  ScaleKey key{screen, referenceResolution, scaleMode, matchWidthOrHeight, uiScale};
  if (!(key == scaleKey_)) {
    scale_ = scaleFor(screen);
    scaleKey_ = key;
  }
  float s = scale_;
  self().pivot = {0, 0};
  size_ = {std::max(screen.x, 1.0f) / s, std::max(screen.y, 1.0f) / s};
  if (!n) return;
  Vec3 lp = n->localPosition();
  // Written only when different; depth is kept.
  if (lp.x != 0 || lp.y != 0) n->setLocalPosition(Vec3(0, 0, lp.z));
  Vec3 ls = n->localScale();
  if (ls.x != s || ls.y != s) n->setLocalScale(Vec3(s, s, ls.z));
  writtenLocal_ = {0, 0};
  laidOut_ = true;
}

void Canvas::onEnable() { UiSystem::current().addCanvas(this); }
void Canvas::onDisable() { UiSystem::current().removeCanvas(this); }

}  // namespace engine
