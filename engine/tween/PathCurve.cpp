/*
 * Turns a list of points into a curve that can be walked by distance. build() samples every
 * segment and stores the running length at each sample; at() finds the samples around a distance
 * in that table and interpolates the curve parameter between them for evaluate(). With fewer than
 * two points the table stays empty, and at() returns the single point or the origin.
 */
#include "engine/tween/PathCurve.h"

#include <algorithm>

namespace engine {

namespace {

Vec3 catmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  auto axis = [&](float a, float b, float c, float d) {
    return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
  };
  return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

}  // namespace

void PathCurve::clear() {
  points_.clear();
  cumulative_.clear();
}

void PathCurve::build(const std::vector<Vec3>& points, PathType type) {
  points_ = points;
  type_ = type;
  samplesPerSegment_ = type == PathType::CatmullRom ? kCatmullRomSamples : 1;
  cumulative_.clear();
  if (points_.size() < 2) return;
  cumulative_.push_back(0);
  float total = 0;
  for (size_t s = 0; s + 1 < points_.size(); ++s) {
    Vec3 prev = points_[s];
    for (int k = 1; k <= samplesPerSegment_; ++k) {
      // The segment's last sample is the given point itself, free of rounding from the curve
      // formula.
      Vec3 p = k == samplesPerSegment_ ? points_[s + 1] : evaluate(s, float(k) / samplesPerSegment_);
      total += (p - prev).length();
      cumulative_.push_back(total);
      prev = p;
    }
  }
}

float PathCurve::pointDistance(size_t i) const {
  if (cumulative_.empty()) return 0;
  // Point i lies on a sample: on a Catmull-Rom path point 2 is entry 20. An index past the end
  // gives the full length.
  size_t k = std::min(i * samplesPerSegment_, cumulative_.size() - 1);
  return cumulative_[k];
}

Vec3 PathCurve::evaluate(size_t s, float t) const {
  const Vec3& p1 = points_[s];
  const Vec3& p2 = points_[s + 1];
  if (type_ == PathType::Linear) return Vec3::lerp(p1, p2, t);
  // The curve needs a neighbour on each side; at the path's ends the end point stands in for it.
  const Vec3& p0 = s > 0 ? points_[s - 1] : p1;
  const Vec3& p3 = s + 2 < points_.size() ? points_[s + 2] : p2;
  return catmullRom(p0, p1, p2, p3, t);
}

Vec3 PathCurve::at(float distance) const {
  if (points_.empty()) return {};
  if (cumulative_.empty() || distance <= 0) return points_.front();
  if (distance >= cumulative_.back()) return points_.back();
  // First sample at or beyond the distance; the piece before it holds the point.
  size_t k = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance) - cumulative_.begin();
  if (k == 0) k = 1;
  if (k >= cumulative_.size()) return points_.back();
  float a = cumulative_[k - 1], b = cumulative_[k];
  float f = b > a ? (distance - a) / (b - a) : 0;
  size_t piece = k - 1;
  size_t segment = piece / samplesPerSegment_;
  // With 10 samples per segment, piece 13 and f = 0.5 give segment 1 and t = (3 + 0.5) / 10 =
  // 0.35.
  float t = (float(piece % samplesPerSegment_) + f) / samplesPerSegment_;
  return evaluate(segment, t);
}

}  // namespace engine
