/*
 * Converts a block's map record between JSON and the struct, and its rotation between a quaternion
 * and degrees. Reading checks each member in turn and stops at the first problem with a message;
 * writing appends compact text by hand in a fixed member order, which reading does not depend on.
 */
#include "game/map/JsonBlock.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/InputLimits.h"

#include "game/map/NodeID.h"

namespace Dovrel::Kestrune {
namespace {

using nlohmann::json;

// Reads the named numeric members of an object member `key`; each must be finite as a
// float and, when `maxAbs` > 0, of magnitude minAbs..maxAbs.
bool readFloats(const json& j, const char* key, std::initializer_list<const char*> names, float* out,
                std::string& error, float maxAbs = 0, float minAbs = 0) {
  auto it = j.find(key);
  if (it == j.end()) {
    error = std::string("\"") + key + "\" is missing";
    return false;
  }
  if (!it->is_object()) {
    error = std::string("\"") + key + "\" must be an object";
    return false;
  }
  for (const char* n : names) {
    auto m = it->find(n);
    if (m == it->end() || !m->is_number()) {
      error = std::string("\"") + key + "." + n + "\" must be a number";
      return false;
    }
    // Narrowing comes before the finite check because 1e39 is a valid double but too large for a
    // float.
    float f = static_cast<float>(m->get<double>());
    if (!std::isfinite(f)) {
      error = std::string("\"") + key + "." + n + "\" is not a finite 32-bit number";
      return false;
    }
    if (maxAbs > 0 && !(std::abs(f) <= maxAbs && std::abs(f) >= minAbs)) {
      char range[64];
      std::snprintf(range, sizeof range, "%g..%g", minAbs, maxAbs);
      error = std::string("\"") + key + "." + n + "\" is out of range (magnitude " + range + ")";
      return false;
    }
    *out++ = f;
  }
  return true;
}

bool readString(const json& j, const char* key, bool required, std::string& out, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) {
    // An absent optional member leaves `out` as it was, but a present null still fails as not
    // being a string.
    if (!required) return true;
    error = std::string("\"") + key + "\" is missing";
    return false;
  }
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" must be a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

void appendString(std::string& out, const std::string& s) {
  // Invalid UTF-8 is replaced here; the default handler would throw and abort the save.
  out += json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

void appendMember(std::string& out, const char* name) {
  out += '"';
  out += name;
  out += "\":";
}

}  // namespace

void appendJsonFloat(std::string& out, float v) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(v)) v = 0;
  char buf[32];
  // Writes the shortest digits that identify the float, at most about 15 characters, so the buffer
  // suffices.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, res.ptr);
}

// Pass a fresh `b`: absent optional strings keep their old value, and a failure can leave the
// strings changed while the numbers are untouched.
bool JsonBlock::FromJson(const json& j, JsonBlock& b, std::string& error) {
  if (!j.is_object()) {
    error = "a record must be an object";
    return false;
  }
  if (!readString(j, "objName", false, b.objName, error)) return false;
  if (!readString(j, "iD", true, b.iD, error)) return false;
  NodeID id;
  if (b.iD.empty()) {
    error = "\"iD\" is empty";
    return false;
  }
  if (!parseNodeID(b.iD, id)) {
    error = "\"iD\" \"" + b.iD + "\" is not a block kind";
    return false;
  }
  float p[2], r[4], s[3], a[2] = {0, 0};
  using namespace engine::limits;
  if (!readFloats(j, "pos", {"x", "y"}, p, error, kMaxMapCoordinate)) return false;
  if (!readFloats(j, "rot", {"x", "y", "z", "w"}, r, error)) return false;
  if (!readFloats(j, "scale", {"x", "y"}, s, error, kMaxMapScale, kMinMapScale)) return false;
  // Read apart from x and y because z has no minimum and may be 0.
  if (!readFloats(j, "scale", {"z"}, s + 2, error, kMaxMapScale)) return false;
  if (!readString(j, "connectedRbName", false, b.connectedRbName, error)) return false;
  if (j.contains("connectedAnchor") && !readFloats(j, "connectedAnchor", {"x", "y"}, a, error, kMaxMapCoordinate))
    return false;
  b.pos = {p[0], p[1]};
  b.rot = {r[0], r[1], r[2], r[3]};
  b.scale = {s[0], s[1], s[2]};
  b.connectedAnchor = {a[0], a[1]};
  return true;
}

// Only appends, so separators between records are the caller's job.
void JsonBlock::AppendJson(std::string& out) const {
  auto vec = [&out](const char* name, std::initializer_list<std::pair<const char*, float>> parts) {
    appendMember(out, name);
    out += '{';
    bool first = true;
    for (auto& [n, v] : parts) {
      if (!first) out += ',';
      first = false;
      appendMember(out, n);
      appendJsonFloat(out, v);
    }
    out += '}';
  };
  out += '{';
  appendMember(out, "objName");
  appendString(out, objName);
  out += ',';
  appendMember(out, "iD");
  appendString(out, iD);
  out += ',';
  vec("pos", {{"x", pos.x}, {"y", pos.y}});
  out += ',';
  vec("rot", {{"x", rot.x}, {"y", rot.y}, {"z", rot.z}, {"w", rot.w}});
  out += ',';
  vec("scale", {{"x", scale.x}, {"y", scale.y}, {"z", scale.z}});
  out += ',';
  appendMember(out, "connectedRbName");
  appendString(out, connectedRbName);
  out += ',';
  vec("connectedAnchor", {{"x", connectedAnchor.x}, {"y", connectedAnchor.y}});
  out += '}';
}

float JsonBlock::RotationDegrees() const {
  // Yaw of the (normalised) quaternion; for a pure turn about z this is 2 atan2(z, w).
  double x = rot.x, y = rot.y, z = rot.z, w = rot.w;
  double n = std::sqrt(x * x + y * y + z * z + w * w);
  // A zero quaternion passes the reader, so it is caught here before the division and counts as no
  // turn.
  if (n < 1e-12) return 0;
  x /= n, y /= n, z /= n, w /= n;
  // With z = w = 0.7071 this is atan2(1, 0), or 90 degrees. Results stay within -180 to 180, so
  // 270 comes back as -90.
  return static_cast<float>(std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (y * y + z * z)) * 57.29577951308232);
}

JsonQuaternion JsonBlock::FromDegrees(float degrees) {
  // A quaternion stores half the angle: 90 degrees gives z = w = 0.7071.
  double half = degrees * 0.017453292519943295 / 2.0;
  return {0, 0, static_cast<float>(std::sin(half)), static_cast<float>(std::cos(half))};
}

}  // namespace Dovrel::Kestrune
