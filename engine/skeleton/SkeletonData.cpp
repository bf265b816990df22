/*
 * Reads skeleton clips from JSON and samples them. load parses a resource once per path and keeps
 * the result, and sampleBone interpolates between keys, relying on the time order that parseKeys
 * establishes.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

bool parseKeys(const nlohmann::json& j, std::vector<BoneKey>& out) {
  if (!j.is_array() || j.empty()) return false;
  for (const auto& k : j) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) return false;
    out.push_back({k[0].get<float>(), k[1].get<float>()});
  }
  // Stable, so keys with equal times keep their file order and form a jump: with (0, 0), (1, 10),
  // (1, 50), (2, 50) the angle climbs towards 10 and is 50 at time 1.
  std::stable_sort(out.begin(), out.end(), [](const BoneKey& a, const BoneKey& b) { return a.time < b.time; });
  return true;
}

}  // namespace

// On failure, out may already hold the clips parsed before the bad one; load discards the whole
// object.
bool SkeletonData::parse(const std::string& text, SkeletonData& out, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("animations") || !j["animations"].is_object()) {
    error = "expected {\"animations\": {...}}";
    return false;
  }
  for (const auto& [name, c] : j["animations"].items()) {
    SkeletonClip clip;
    if (!c.is_object() || !c.contains("duration") || !c["duration"].is_number() || !c.contains("bones") ||
        !c["bones"].is_object()) {
      error = "animation \"" + name + "\" needs a duration and bones";
      return false;
    }
    clip.duration = c["duration"].get<float>();
    // SkeletonAnimation::setTime takes a remainder by the duration, so it must be above zero.
    if (!(clip.duration > 0)) {
      error = "animation \"" + name + "\" has no length";
      return false;
    }
    for (const auto& [bone, keys] : c["bones"].items())
      if (!parseKeys(keys, clip.bones[bone])) {
        error = "animation \"" + name + "\", bone \"" + bone + "\": keys must be [time, angle] pairs";
        return false;
      }
    out.clips[name] = std::move(clip);
  }
  return true;
}

const SkeletonData* SkeletonData::load(const std::string& path) {
  static std::map<std::string, std::unique_ptr<SkeletonData>> cache;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second.get();
  std::string text, error;
  auto data = std::make_unique<SkeletonData>();
  if (!Resources::readText(path, text)) {
    logError("skeleton: no animation data '%s'", path.c_str());
    data.reset();
  } else if (!parse(text, *data, error)) {
    logError("skeleton: '%s': %s", path.c_str(), error.c_str());
    data.reset();
  }
  // Failures are stored as null, so a bad path is read and logged only once. Entries are never
  // removed, which keeps returned pointers valid.
  return (cache[path] = std::move(data)).get();
}

const SkeletonClip* SkeletonData::clip(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : &it->second;
}

float sampleBone(const std::vector<BoneKey>& keys, float t) {
  if (keys.empty()) return 0;
  if (t <= keys.front().time) return keys.front().angle;
  if (t >= keys.back().time) return keys.back().angle;
  // The early returns leave t strictly between the first and last times, so next has a key before
  // it and is not the end. Keys (0, 0) and (2, 40) give 10 at 0.5. Angles blend as plain numbers:
  // 350 to 10 passes through 180.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const BoneKey& k) { return v < k.time; });
  const BoneKey& b = *next;
  const BoneKey& a = *(next - 1);
  const float span = b.time - a.time;
  return span > 0 ? a.angle + (b.angle - a.angle) * (t - a.time) / span : b.angle;
}

}  // namespace engine
