/*
 * Parses HTML colours and does angle arithmetic in degrees that takes the short way round the
 * circle.
 */
#include "engine/core/Math.h"

namespace engine {

bool Color::fromHtml(std::string_view text, Color& out) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
  float v[4] = {0, 0, 0, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int n = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      int d = (c >= '0' && c <= '9') ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      n = n * 16 + d;
    }
    // "#FF8000" gives 1, 128/255 and 0; without a fourth pair alpha keeps its preset 1.
    v[i] = n / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

float deltaAngle(float a, float b) {
  // fmod leaves d between -360 and 360, so one fold is enough: from 350 to 10, -340 becomes 20.
  float d = std::fmod(b - a, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float moveTowardsAngle(float current, float target, float maxStep) {
  float d = deltaAngle(current, target);
  // Returns current + d, not target, so the angle stays continuous: 350 toward 10 can end at 370.
  if (std::fabs(d) <= maxStep) return current + d;
  return current + (d > 0 ? maxStep : -maxStep);
}

}  // namespace engine
