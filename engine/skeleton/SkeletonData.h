#pragma once
// Skeletal 2D animation data: named clips, each turning named bones through keyframed
// angles. Authored as JSON under assets/ ("Animations/Dragon"):
//
//   {"animations": {
//     "fly": {"duration": 0.8,
//             "bones": {"wingFront": [[0, -20], [0.4, 35], [0.8, -20]], ...}}}}
//
// A key is [time in seconds, angle in degrees added to the bone's rest rotation];
// between keys the angle is interpolated linearly, before the first key and after the
// last it holds. Loaded once per path and kept.
#include <map>
#include <string>
#include <vector>

namespace engine {

struct BoneKey {
  float time = 0;
  float angle = 0;
};

struct SkeletonClip {
  float duration = 0;
  std::map<std::string, std::vector<BoneKey>> bones;  // keys sorted by time
};

struct SkeletonData {
  std::map<std::string, SkeletonClip> clips;

  // The data of resource `path`; nullptr (and one error line) when it is missing or
  // malformed.
  static const SkeletonData* load(const std::string& path);
  // Parses JSON text; false with `error` set when it is malformed.
  static bool parse(const std::string& text, SkeletonData& out, std::string& error);
  const SkeletonClip* clip(const std::string& name) const;
};

// The angle of a track at time `t`.
float sampleBone(const std::vector<BoneKey>& keys, float t);

}  // namespace engine
