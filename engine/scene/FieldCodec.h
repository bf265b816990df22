#pragma once
// How authored field values are read from template JSON, copied and remapped.
// Specialise FieldCodec<V> for new value types (sprites, clips, enums...).
#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;
class Component;

// Resolves node paths after a whole template tree exists.
struct FieldReadContext {
  Node* root = nullptr;
  std::string file;
  std::vector<std::function<bool(Node* root, std::string& error)>> deferred;
};

// Old object -> copy, for references inside a copied tree.
using RemapTable = std::unordered_map<const Object*, Object*>;

template <class V, class Enable = void>
struct FieldCodec;

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static bool read(const nlohmann::json& j, V& v, FieldReadContext&, std::string& err) {
    if (!j.is_number()) {
      err = "expected a number";
      return false;
    }
    double d = j.get<double>();
    // Bounded (integers: also within the type), so that nothing derived from an
    // authored number overflows a float.
    constexpr double kMax = limits::kMaxTemplateNumber;
    double lo = std::is_integral_v<V> ? std::max<double>(-kMax, static_cast<double>(std::numeric_limits<V>::lowest())) : -kMax;
    double hi = std::is_integral_v<V> ? std::min<double>(kMax, static_cast<double>(std::numeric_limits<V>::max())) : kMax;
    if (!(d >= lo && d <= hi)) {
      err = "not a number within " + std::to_string(static_cast<long long>(lo)) + ".." +
            std::to_string(static_cast<long long>(hi));
      return false;
    }
    v = static_cast<V>(d);
    return true;
  }
  static void remap(V&, const RemapTable&) {}
  static nlohmann::json write(const V& v) { return v; }
};

template <>
struct FieldCodec<bool> {
  static bool read(const nlohmann::json& j, bool& v, FieldReadContext&, std::string& err) {
    if (!j.is_boolean()) {
      err = "expected true or false";
      return false;
    }
    v = j.get<bool>();
    return true;
  }
  static void remap(bool&, const RemapTable&) {}
  static nlohmann::json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static bool read(const nlohmann::json& j, std::string& v, FieldReadContext&, std::string& err) {
    if (!j.is_string()) {
      err = "expected a string";
      return false;
    }
    v = j.get<std::string>();
    return true;
  }
  static void remap(std::string&, const RemapTable&) {}
  static nlohmann::json write(const std::string& v) { return v; }
};

namespace detail {
bool readFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, std::string& err);
}

template <>
struct FieldCodec<Vec2> {
  static bool read(const nlohmann::json& j, Vec2& v, FieldReadContext&, std::string& err) {
    float f[2];
    if (!detail::readFloats(j, f, 2, 2, err)) return false;
    v = {f[0], f[1]};
    return true;
  }
  static void remap(Vec2&, const RemapTable&) {}
  static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};

template <>
struct FieldCodec<Vec3> {
  static bool read(const nlohmann::json& j, Vec3& v, FieldReadContext&, std::string& err) {
    float f[3] = {0, 0, 0};
    if (!detail::readFloats(j, f, 2, 3, err)) return false;
    v = {f[0], f[1], j.size() > 2 ? f[2] : 0};
    return true;
  }
  static void remap(Vec3&, const RemapTable&) {}
  static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};

// Colours: [r, g, b] or [r, g, b, a] floats 0..1, or "#RRGGBB[AA]".
template <>
struct FieldCodec<Color> {
  static bool read(const nlohmann::json& j, Color& v, FieldReadContext&, std::string& err) {
    if (j.is_string()) {
      if (Color::fromHtml(j.get<std::string>(), v)) return true;
      err = "expected a colour \"#RRGGBB\"";
      return false;
    }
    float f[4] = {1, 1, 1, 1};
    if (!detail::readFloats(j, f, 3, 4, err)) return false;
    v = {f[0], f[1], f[2], j.size() > 3 ? f[3] : 1};
    return true;
  }
  static void remap(Color&, const RemapTable&) {}
  static nlohmann::json write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool read(const nlohmann::json& j, E& v, FieldReadContext&, std::string& err) {
    if (!j.is_number_integer()) {
      err = "expected an integer";
      return false;
    }
    v = static_cast<E>(j.get<int>());
    return true;
  }
  static void remap(E&, const RemapTable&) {}
  static nlohmann::json write(const E& v) { return static_cast<int>(v); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static bool read(const nlohmann::json& j, std::vector<V>& v, FieldReadContext& ctx, std::string& err) {
    if (!j.is_array()) {
      err = "expected a list";
      return false;
    }
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i)
      if (!FieldCodec<V>::read(j[i], v[i], ctx, err)) {
        err = "[" + std::to_string(i) + "]: " + err;
        return false;
      }
    return true;
  }
  static void remap(std::vector<V>& v, const RemapTable& t) {
    for (auto& x : v) FieldCodec<V>::remap(x, t);
  }
  static nlohmann::json write(const std::vector<V>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& x : v) a.push_back(FieldCodec<V>::write(x));
    return a;
  }
};

namespace detail {
// Path of a node below the template root, resolved after the tree is built.
Node* resolveNodePath(Node* root, const std::string& path);
Component* resolveComponent(Node* node, const std::string& typeName, int index);
std::string describeNode(const Node* n);
}  // namespace detail

// References to nodes and components: a path relative to the template root
// ("" the root itself, "Body/Arm" a descendant); for components "path#Type" picks the
// first component of that registered type name on the node.
template <class T>
struct FieldCodec<Ref<T>> {
  static bool read(const nlohmann::json& j, Ref<T>& v, FieldReadContext& ctx, std::string& err) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (!j.is_string()) {
      err = "expected a node path";
      return false;
    }
    std::string text = j.get<std::string>();
    ctx.deferred.push_back([&v, text](Node* root, std::string& e) {
      std::string path = text, typeName;
      if (auto hash = text.find('#'); hash != std::string::npos) {
        path = text.substr(0, hash);
        typeName = text.substr(hash + 1);
      }
      Node* n = resolveNodePathChecked(root, path, e);
      if (!n) return false;
      if constexpr (std::is_same_v<T, Node>) {
        v = Ref<Node>(n);
        return true;
      } else {
        T* found = nullptr;
        if (!typeName.empty()) {
          found = dynamic_cast<T*>(detail::resolveComponent(n, typeName, 0));
        } else {
          found = findOn(n);
        }
        if (!found) {
          e = "no matching component at '" + text + "'";
          return false;
        }
        v = Ref<T>(found);
        return true;
      }
    });
    return true;
  }
  static void remap(Ref<T>& v, const RemapTable& t) {
    if (!v.raw()) return;
    auto it = t.find(static_cast<const Object*>(v.raw()));
    if (it != t.end()) v = Ref<T>(static_cast<T*>(it->second));
  }
  static nlohmann::json write(const Ref<T>& v) { return v ? nlohmann::json("<ref>") : nlohmann::json(nullptr); }

 private:
  static Node* resolveNodePathChecked(Node* root, const std::string& path, std::string& e) {
    Node* n = detail::resolveNodePath(root, path);
    if (!n) e = "no node at path '" + path + "'";
    return n;
  }
  static T* findOn(Node* n);
};

}  // namespace engine

#include "engine/scene/Node.h"

namespace engine {
template <class T>
T* FieldCodec<Ref<T>>::findOn(Node* n) {
  if constexpr (std::is_same_v<T, Node>)
    return n;
  else
    return n->getComponent<T>();
}
}  // namespace engine
