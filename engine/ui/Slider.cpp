/*
 * Turns pointer presses and drags into a value from 0 to 1 and shows it, either through the
 * anchors of handle and fill nodes or as a built-in track. Value changes pass through setValue(),
 * which updates the nodes before handlers run.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::setValue(float v, bool notify) {
  // NaN differs from every number, so it would pass the equality test below and reach the anchors.
  if (!std::isfinite(v)) return;
  v = clamp01(v);
  if (v == value_) return;
  value_ = v;
  applyToNodes();
  if (notify) onValueChanged.invoke(value_);
}

void Slider::onEnable() { applyToNodes(); }

void Slider::applyToNodes() {
  if (!node()) return;
  if (RectTransform* h = RectTransform::of(handle.get())) {
    h->anchorMin.x = value_;
    h->anchorMax.x = value_;
  }
  if (RectTransform* f = RectTransform::of(fill.get())) {
    f->anchorMin.x = 0;
    f->anchorMax.x = value_;
  }
}

RectPx Slider::trackPx() const {
  if (Node* h = handle.get())
    if (RectTransform* area = RectTransform::of(h->parent())) return area->worldRect();
  RectTransform* rt = RectTransform::of(node());
  return rt ? uilook::sliderTrack(rt->screenRect()) : RectPx{};
}

float Slider::valueAt(Vec2 px) const {
  RectPx t = trackPx();
  // A track without width cannot be divided by, so the value stays as it is.
  return t.w > 0 ? clamp01((px.x - t.x) / t.w) : value_;
}

void Slider::onPress(Vec2 px) {
  grabOffset_ = 0;
  float knobRadius = 0;
  RectPx t = trackPx();
  if (RectTransform* h = RectTransform::of(handle.get()))
    knobRadius = h->worldRect().w * 0.5f;
  else if (RectTransform* rt = RectTransform::of(node()))
    knobRadius = rt->screenRect().h * 0.5f;
  float knobX = t.x + t.w * value_;
  // Grabbing a knob at 0.50 from 0.53 stores -0.03; dragging to 0.63 then gives 0.60, with no jump
  // at the start.
  if (std::fabs(px.x - knobX) <= knobRadius)
    grabOffset_ = value_ - valueAt(px);
  else
    setValue(valueAt(px));
}

void Slider::onDrag(Vec2 px) { setValue(valueAt(px) + grabOffset_); }

void Slider::draw(const UiDrawArgs& a) {
  if (handle) return;
  bool disabled = !interactable;
  uilook::slider(a.painter, a.rect, value_, uilook::stateColor(trackColor, false, disabled),
                 uilook::stateColor(fillColor, false, disabled),
                 uilook::stateColor(knobColor, pressedLook(), disabled));
}

}  // namespace engine
