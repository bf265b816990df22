/*
 * Draws the built-in widgets from rounded boxes and works out their state colours. Shapes are
 * fractions of the rectangle passed in, so they scale with it, and roundedBox() skips whatever is
 * empty or transparent.
 */
#include "engine/ui/UiLook.h"

#include <algorithm>

namespace engine::uilook {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color grey(Color c) {
  // The weights add up to 1, so white stays white and a grey keeps its value.
  float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {y, y, y, c.a};
}

Color stateColor(Color base, bool pressed, bool disabled) {
  // Disabled wins over pressed.
  if (disabled) return multiply(grey(base), kDisabledTint);
  if (pressed) return multiply(base, kPressedTint);
  return base;
}

void roundedBox(Painter& p, const RectPx& r, float radiusPx, Color c) {
  if (r.w <= 0 || r.h <= 0 || c.a <= 0) return;
  float radius = std::clamp(radiusPx, 0.0f, std::min(r.w, r.h) * 0.5f);
  if (radius < 0.5f)
    p.rect(r, c);
  else
    p.roundedRect(r, radius, c);
}

RectPx sliderTrack(const RectPx& r) {
  float knob = r.h * 0.5f;  // knob radius: the knob stays inside the rectangle
  // A 200 by 20 rectangle gives a span from 10 to 190. Slider maps the pointer over this same
  // span, which keeps the knob under it.
  return {r.x + knob, r.y + r.h * 0.5f, std::max(0.0f, r.w - 2 * knob), 0};
}

void slider(Painter& p, const RectPx& r, float value, Color track, Color fill, Color knob) {
  RectPx t = sliderTrack(r);
  float barH = r.h * 0.3f;
  RectPx bar{r.x + r.h * 0.25f, t.y - barH * 0.5f, r.w - r.h * 0.5f, barH};
  roundedBox(p, bar, barH * 0.5f, track);
  float kx = t.x + t.w * clamp01(value);
  RectPx filled{bar.x, bar.y, kx - bar.x, barH};
  roundedBox(p, filled, barH * 0.5f, fill);
  float kr = r.h * 0.45f;
  roundedBox(p, {kx - kr, t.y - kr, 2 * kr, 2 * kr}, kr, knob);
}

void toggleSwitch(Painter& p, const RectPx& r, bool on, Color onColor, Color offColor, Color knob) {
  // A pill twice as wide as high, centred in the rectangle.
  float h = std::min(r.h, r.w * 0.5f);
  // A 100 by 30 rectangle gives a 60 by 30 pill with 20 free on each side.
  RectPx pill{r.x + (r.w - 2 * h) * 0.5f, r.y + (r.h - h) * 0.5f, 2 * h, h};
  roundedBox(p, pill, h * 0.5f, on ? onColor : offColor);
  float kr = h * 0.4f;
  float cx = on ? pill.x + pill.w - h * 0.5f : pill.x + h * 0.5f;
  roundedBox(p, {cx - kr, pill.y + h * 0.5f - kr, 2 * kr, 2 * kr}, kr, knob);
}

}  // namespace engine::uilook
