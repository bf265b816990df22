#pragma once
// A node's world transform as a 2x3 matrix for drawing: translation, rotation and the
// signed scale (mirroring), with x/y tilt foreshortening (width x cos y-tilt,
// height x cos x-tilt) applied in the node's own axes.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace engine {

struct Affine2 {
  Vec2 x{1, 0}, y{0, 1};  // images of the local unit axes
  Vec2 t;                 // translation
  Vec2 apply(Vec2 p) const { return {t.x + x.x * p.x + y.x * p.y, t.y + x.y * p.x + y.y * p.y}; }
  Vec2 applyVector(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
  float determinant() const { return x.x * y.y - y.x * x.y; }

  static Affine2 make(Vec2 position, float angleDeg, Vec2 scale, Vec2 tiltDeg = {}) {
    float c = std::cos(angleDeg * kDeg2Rad), s = std::sin(angleDeg * kDeg2Rad);
    float fx = scale.x * (tiltDeg.y != 0 ? std::cos(tiltDeg.y * kDeg2Rad) : 1.0f);
    float fy = scale.y * (tiltDeg.x != 0 ? std::cos(tiltDeg.x * kDeg2Rad) : 1.0f);
    Affine2 a;
    a.x = {fx * c, fx * s};
    a.y = {-fy * s, fy * c};
    a.t = position;
    return a;
  }
  static Affine2 of(const Node& n, bool withScale = true) {
    return make(n.position2(), n.rotation(), withScale ? n.lossyScale() : Vec2{1, 1}, n.worldTilt());
  }
};

}  // namespace engine
