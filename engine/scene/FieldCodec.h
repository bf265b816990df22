#pragma once
// How authored field values are read from template JSON, copied and remapped.
// Specialise FieldCodec<V> for new value types (sprites, clips, enums...): read(json,
// value, context, error), remap(value, table), write(value, json).
#include <cmath>
#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

// JSON access for the codecs, out of line so that the headers of components need only
// the forward declaration of nlohmann::json. Each read* sets `err` when it fails.
namespace detail {
bool readNumber(const nlohmann::json& j, double& out, std::string& err);
bool readInteger(const nlohmann::json& j, long long& out, std::string& err);
bool readBool(const nlohmann::json& j, bool& out, std::string& err);
bool readString(const nlohmann::json& j, std::string& out, std::string& err);
bool readFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, std::string& err);
bool readList(const nlohmann::json& j, size_t& count, std::string& err);
const nlohmann::json& listItem(const nlohmann::json& j, size_t i);
// The text of a string value, false for any other value (no error).
bool stringValue(const nlohmann::json& j, std::string& out);
// An integer (isInteger) or a string (name); false for any other value.
bool enumToken(const nlohmann::json& j, bool& isInteger, long long& integer, std::string& name);
bool isNull(const nlohmann::json& j);

void writeNumber(nlohmann::json& out, double v);
void writeInteger(nlohmann::json& out, long long v);
void writeBool(nlohmann::json& out, bool v);
void writeString(nlohmann::json& out, const std::string& v);
void writeNull(nlohmann::json& out);
void writeFloats(nlohmann::json& out, const float* v, size_t count);
void makeList(nlohmann::json& out);
nlohmann::json& appendItem(nlohmann::json& list);
}  // namespace detail

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static bool read(const nlohmann::json& j, V& v, FieldReadContext&, std::string& err) {
    double d = 0;
    if (!detail::readNumber(j, d, err)) return false;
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
  static void write(const V& v, nlohmann::json& out) {
    if constexpr (std::is_integral_v<V>)
      detail::writeInteger(out, static_cast<long long>(v));
    else
      detail::writeNumber(out, static_cast<double>(v));
  }
};

template <>
struct FieldCodec<bool> {
  static bool read(const nlohmann::json& j, bool& v, FieldReadContext&, std::string& err) {
    return detail::readBool(j, v, err);
  }
  static void remap(bool&, const RemapTable&) {}
  static void write(const bool& v, nlohmann::json& out) { detail::writeBool(out, v); }
};

template <>
struct FieldCodec<std::string> {
  static bool read(const nlohmann::json& j, std::string& v, FieldReadContext&, std::string& err) {
    return detail::readString(j, v, err);
  }
  static void remap(std::string&, const RemapTable&) {}
  static void write(const std::string& v, nlohmann::json& out) { detail::writeString(out, v); }
};

template <>
struct FieldCodec<Vec2> {
  static bool read(const nlohmann::json& j, Vec2& v, FieldReadContext&, std::string& err) {
    float f[2];
    if (!detail::readFloats(j, f, 2, 2, err)) return false;
    v = {f[0], f[1]};
    return true;
  }
  static void remap(Vec2&, const RemapTable&) {}
  static void write(const Vec2& v, nlohmann::json& out) {
    const float f[] = {v.x, v.y};
    detail::writeFloats(out, f, 2);
  }
};

template <>
struct FieldCodec<Vec3> {
  static bool read(const nlohmann::json& j, Vec3& v, FieldReadContext&, std::string& err) {
    float f[3] = {0, 0, 0};
    if (!detail::readFloats(j, f, 2, 3, err)) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
  static void remap(Vec3&, const RemapTable&) {}
  static void write(const Vec3& v, nlohmann::json& out) {
    const float f[] = {v.x, v.y, v.z};
    detail::writeFloats(out, f, 3);
  }
};

// Colours: [r, g, b] or [r, g, b, a] floats 0..1, or "#RRGGBB[AA]".
template <>
struct FieldCodec<Color> {
  static bool read(const nlohmann::json& j, Color& v, FieldReadContext&, std::string& err) {
    std::string html;
    if (detail::stringValue(j, html)) {
      if (Color::fromHtml(html, v)) return true;
      err = "expected a colour \"#RRGGBB\"";
      return false;
    }
    float f[4] = {1, 1, 1, 1};
    if (!detail::readFloats(j, f, 3, 4, err)) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static void remap(Color&, const RemapTable&) {}
  static void write(const Color& v, nlohmann::json& out) {
    const float f[] = {v.r, v.g, v.b, v.a};
    detail::writeFloats(out, f, 4);
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool read(const nlohmann::json& j, E& v, FieldReadContext&, std::string& err) {
    long long i = 0;
    if (!detail::readInteger(j, i, err)) return false;
    v = static_cast<E>(static_cast<int>(i));
    return true;
  }
  static void remap(E&, const RemapTable&) {}
  static void write(const E& v, nlohmann::json& out) { detail::writeInteger(out, static_cast<int>(v)); }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static bool read(const nlohmann::json& j, std::vector<V>& v, FieldReadContext& ctx, std::string& err) {
    size_t n = 0;
    if (!detail::readList(j, n, err)) return false;
    v.clear();
    v.resize(n);
    for (size_t i = 0; i < n; ++i)
      if (!FieldCodec<V>::read(detail::listItem(j, i), v[i], ctx, err)) {
        err = "[" + std::to_string(i) + "]: " + err;
        return false;
      }
    return true;
  }
  static void remap(std::vector<V>& v, const RemapTable& t) {
    for (auto& x : v) FieldCodec<V>::remap(x, t);
  }
  static void write(const std::vector<V>& v, nlohmann::json& out) {
    detail::makeList(out);
    for (auto& x : v) FieldCodec<V>::write(x, detail::appendItem(out));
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
    if (detail::isNull(j)) {
      v.reset();
      return true;
    }
    std::string text;
    if (!detail::stringValue(j, text)) {
      err = "expected a node path";
      return false;
    }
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
  static void write(const Ref<T>& v, nlohmann::json& out) {
    if (v)
      detail::writeString(out, "<ref>");
    else
      detail::writeNull(out);
  }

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
