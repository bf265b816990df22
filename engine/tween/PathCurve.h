#pragma once
// A path through points, walked by distance. Linear paths are straight segments;
// Catmull-Rom paths pass smoothly through every point, their length measured with an
// arc-length table of 10 samples per segment.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType : uint8_t { Linear, CatmullRom };

class PathCurve {
 public:
  static constexpr int kCatmullRomSamples = 10;

  // Reuses its buffers; fewer than two points give a path of length 0.
  void build(const std::vector<Vec3>& points, PathType type);
  float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
  size_t pointCount() const { return points_.size(); }
  // Distance along the path at which it passes point i.
  float pointDistance(size_t i) const;
  // The point at `distance` along the path (clamped to the ends).
  Vec3 at(float distance) const;
  void clear();

 private:
  Vec3 evaluate(size_t segment, float t) const;

  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // length at each sample, samplesPerSegment_ per segment
  PathType type_ = PathType::Linear;
  int samplesPerSegment_ = 1;
};

}  // namespace engine
