#pragma once
// Easing curves for tweens: each maps progress 0..1 to an eased 0..1, with ease(0) = 0
// and ease(1) = 1 exactly (input outside 0..1 is clamped). Back and Elastic overshoot in
// between.
//
// The Flash family blinks: the value swings between the start and the end a few times.
//   Flash       full swings all the way through, ending on the end value
//   InFlash     swings that grow toward the end value
//   OutFlash    swings that settle onto the end value
//   InOutFlash  InFlash for the first half, OutFlash for the second
#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
  Count
};

float easeValue(Ease ease, float t);
// "OutSine" etc.; "?" for an unknown value.
const char* easeName(Ease ease);
// Case-sensitive name lookup; false (and `out` untouched) when unknown.
bool easeFromName(std::string_view name, Ease& out);

}  // namespace engine
