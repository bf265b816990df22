#pragma once
// The built-in look: rounded rectangles, a pressed darkening, a disabled grey, a
// slider track with a knob and a toggle switch, so menus look decent with no sprites.
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine::uilook {

inline constexpr Color kButton{0.22f, 0.47f, 0.86f, 1};
inline constexpr Color kPanel{0.09f, 0.11f, 0.15f, 0.88f};
inline constexpr Color kTrack{0.24f, 0.27f, 0.32f, 1};
inline constexpr Color kFill{0.30f, 0.68f, 0.98f, 1};
inline constexpr Color kKnob{0.96f, 0.97f, 0.98f, 1};
inline constexpr Color kSwitchOn{0.27f, 0.74f, 0.43f, 1};
inline constexpr Color kSwitchOff{0.42f, 0.45f, 0.50f, 1};
inline constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
inline constexpr Color kDisabledTint{0.85f, 0.85f, 0.85f, 0.6f};
inline constexpr float kCornerRadius = 16;  // reference units

Color multiply(Color a, Color b);
// The grey of the same brightness, alpha kept.
Color grey(Color c);
// A base colour in a control's state: pressed darkens, disabled greys and fades.
Color stateColor(Color base, bool pressed, bool disabled);

// A rounded rectangle; the radius is clamped to half the shorter side.
void roundedBox(Painter& p, const RectPx& r, float radiusPx, Color c);
// The part of a slider's rectangle the knob centre travels along.
RectPx sliderTrack(const RectPx& r);
void slider(Painter& p, const RectPx& r, float value, Color track, Color fill, Color knob);
void toggleSwitch(Painter& p, const RectPx& r, bool on, Color onColor, Color offColor, Color knob);

}  // namespace engine::uilook
