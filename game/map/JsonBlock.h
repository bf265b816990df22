#pragma once
// One block record of a map file:
//   {"objName":"b1","iD":"BrickWall","pos":{"x":0,"y":0},"rot":{"x":0,"y":0,"z":0,"w":1},
//    "scale":{"x":1,"y":1,"z":1},"connectedRbName":"","connectedAnchor":{"x":0,"y":-2}}
// Members are written in this order, numbers as 32-bit floats in their shortest form,
// without line breaks; the reader matches members by name.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Dovrel::Kestrune {

struct JsonQuaternion {
  float x = 0, y = 0, z = 0, w = 1;
};

struct JsonBlock {
  std::string objName;
  std::string iD;  // a NodeID name
  engine::Vec2 pos;
  JsonQuaternion rot;
  engine::Vec3 scale{1, 1, 1};
  std::string connectedRbName;  // objName of the joint partner; "" for none
  engine::Vec2 connectedAnchor;  // the joint's anchor in this block's own space

  // Not part of the file.
  static inline int index = 0;

  // Reads a record. Required: "iD" (a NodeID name), "pos" {x, y}, "rot" {x, y, z, w},
  // "scale" {x, y, z}, all finite as 32-bit floats. Optional: "objName",
  // "connectedRbName" (""), "connectedAnchor" ((0, 0)). False with `error` naming the
  // member otherwise.
  static bool FromJson(const nlohmann::json& j, JsonBlock& out, std::string& error);
  // Appends the record's text.
  void AppendJson(std::string& out) const;

  // The turn about z (degrees) of `rot`, and the quaternion of a turn about z.
  float RotationDegrees() const;
  static JsonQuaternion FromDegrees(float degrees);
};

// Appends a 32-bit float in its shortest round-trip form (non-finite values as 0).
void appendJsonFloat(std::string& out, float v);

}  // namespace Dovrel::Kestrune
