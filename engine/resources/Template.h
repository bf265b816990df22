#pragma once
// Templates: node trees authored as JSON, loaded once by resource path and copied.
//
// File format (assets/<path>.json):
//   {"name": "Glass", "tag": "", "layer": "building1", "active": true,
//    "position": [x, y, z], "rotation": z | [x, y, z] (degrees), "scale": s | [x, y, z],
//    "components": [{"type": "Body", "mass": 2}, ...],
//    "children": [ <node>, ..., {"template": "Effects/Dust", "name": "dust"} ]}
// Component fields are those registered for the type (ComponentType). A child may embed
// another template by path and override name, tag, layer, active, the transform and,
// with "set": {"Type": {"field": value}}, fields of the components on its root.
// An unknown type or field, or a value of the wrong type, gives one log line naming the
// file and the field; nothing is created from that template.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Node;

class Template {
 public:
  ~Template();
  const std::string& path() const { return path_; }
  Node* prototype() const { return root_; }

  // Cached by path; nullptr (without an error) when there is no such file, and nullptr
  // with a log line when the file is invalid.
  static const Template* load(const std::string& path);
  // Parses a template from text (tests, scenes); nullptr with a log line when invalid.
  static std::unique_ptr<Template> parse(const std::string& text, const std::string& file);
  static void clearCache();

 private:
  Template() = default;
  std::string path_;
  Node* root_ = nullptr;  // dormant prototype tree, never part of the scene
};

// How the copy's root is activated.
enum class Activation { AsAuthored, Inactive };

// Copy of a template under `parent` (nullptr: at the scene root) keeping its local pose.
Node* instantiate(const Template* t, Node* parent = nullptr, Activation mode = Activation::AsAuthored);
// Copy placed at a world position and rotation (degrees) under `parent`.
Node* instantiate(const Template* t, Vec2 position, float rotation, Node* parent = nullptr,
                  Activation mode = Activation::AsAuthored);
// Copy of a live node (authored fields only; run-time handlers are not copied).
Node* cloneNode(const Node* source, Node* parent, Activation mode = Activation::AsAuthored);

}  // namespace engine
